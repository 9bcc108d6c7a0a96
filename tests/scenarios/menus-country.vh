# Country entry after a game given up: the box starts empty with the next button disabled,
# blanks alone keep it disabled and Enter dead; the country is kept with its blanks, and the
# next game's country box starts with it and the button enabled from its first frame.
seed 7
profile-defaults Tester
expect-menu CountryLength == 0
wait-state gsMainMenu 600
start-level 2 0
wait-state gsLevel 400
frames 200
key Esc
frames 1
click-control b_exitmm_yes
wait-state gsYourScore 2000
frames 20
click-control b_yourscore_next
frames 1
expect state gsCountry
expect-menu control.e_ycountry.Focused == 1
expect-menu control.b_ycountry_next.Enabled == 0
expect-menu control.b_ycountry_next.Visible == 1
# No way back: Esc does nothing here.
key Esc
frames 1
expect state gsCountry

# Three blanks: the x typed before them is taken out again. The two type lines end in
# blanks that count.
type x   
key Home
key Delete
frames 1
expect-menu control.b_ycountry_next.Enabled == 0
key Enter
frames 1
expect state gsCountry
shot menus-country-blank.png

# Blanks before and after the name are kept.
key End
type Mars 
frames 1
expect-menu control.b_ycountry_next.Enabled == 1
shot menus-country-typed.png
sounds-reset
key Enter
frames 1
expect state gsSendScore
expect-menu sounds.check == 1
expect-menu CountryLength == 8
expect-menu control.scr_ycountry.Visible == 0
click-control b_sendscore_no
wait-state gsMainMenu 100

start-level 3 0
wait-state gsLevel 400
frames 200
key Esc
frames 1
click-control b_exitmm_yes
wait-state gsYourScore 2000
frames 20
click-control b_yourscore_next
frames 1
expect state gsCountry
expect-menu control.b_ycountry_next.Enabled == 1
click-control b_ycountry_next
frames 1
expect state gsSendScore
expect-menu CountryLength == 8
