# Start-up logo and main menu: the two logos fade in and out on their frames, the menu follows
# after 485 frames with the greeting; Esc asks the exit-game question, whose Esc and "no"
# return to the menu; Enter does nothing; the logo button opens the web site's link file
# without a click; "yes" leaves for the exit screen.
seed 3
profile-defaults Tester
expect state gsLogo
# The harness has rendered one logo frame before the script.
expect-menu FrameCount == 1
expect-menu LogoAlpha == 0
frames 30
expect-menu LogoAlpha == 0
frames 1
expect-menu LogoAlpha == 3
frames 84
expect-menu LogoAlpha == 252
shot menus-logo-first.png
frames 75
expect-menu LogoAlpha == 252
frames 49
expect-menu LogoAlpha == 7
frames 1
expect-menu FrameCount == 241
expect-menu LogoAlpha == 7
# The first logo gives way while still faintly showing.
frames 1
expect-menu LogoAlpha == 0
frames 105
expect-menu LogoAlpha == 252
shot menus-logo-second.png
# The sequence cannot be cut short.
key Esc
key Enter
click 400 300
frames 1
expect state gsLogo
wait-state gsMainMenu 200
expect-menu FrameCount == 485
expect-menu control.scr_mainmenu.Visible == 1
expect-text hello Hello, Tester!
expect-menu sprites.Cosmos == 1
frames 2
shot menus-main.png
dump menus-main.json

sounds-reset
key Enter
frames 3
expect state gsMainMenu
expect-menu sounds.check == 0

# The logo button opens the link file only when it exists, and never clicks.
click-control b_mainmenu_logo
frames 2
expect state gsMainMenu
expect-menu sounds.check == 0

key Esc
frames 1
expect state gsExitGame
expect-menu sounds.check == 1
expect-menu control.scr_mainmenu.Visible == 0
expect-menu control.scr_exitgame.Showing == 1
frames 1
shot menus-exitgame.png
key Enter
frames 2
expect state gsExitGame
key Esc
frames 1
expect state gsMainMenu
expect-menu sounds.check == 2
expect-menu control.scr_exitgame.Visible == 0

click-control b_mainmenu_exit
frames 1
expect state gsExitGame
click-control b_exit_no
frames 1
expect state gsMainMenu
expect-menu sounds.check == 4

# Entering the menu again keeps the one background.
expect-menu sprites.Cosmos == 1

click-control b_mainmenu_exit
frames 1
sounds-reset
click-control b_exit_yes
expect-menu sounds.check == 0
expect-menu control.scr_exitgame.Visible == 0
frames 2
dump menus-exit-yes.json
