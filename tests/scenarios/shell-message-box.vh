# The send-score question's yes answer with the portal out of reach: "Can't connect to server!"
# in the game's own box over the next screen, the frames going on under it. Nothing behind the
# box is reached while it is up (a click on the menu, the keys, the window's close box); Esc
# answers it and is not seen by the menu, whose own Esc then opens the exit question.
seed 5
profile-defaults Ann
start-level 2 2
frames 120
bot 3
wait-state gsGameOver 3000
wait-state gsYourScore 400
frames 101
key Enter
wait-state gsCountry 10
type Mars
key Enter
wait-state gsSendScore 10
expect-box none
click-control b_sendscore_yes
expect state gsMainMenu
expect-box Can't connect to server!
frames 3
shot shell-message-box.png
dump shell-message-box.json
# The menu's Exit button lies below the box.
click 590 474
frames 2
expect-box Can't connect to server!
expect state gsMainMenu
close
frames 2
key P
key F1
frames 2
expect-box Can't connect to server!
expect state gsMainMenu
key Esc
frames 2
expect-box none
expect state gsMainMenu
frames 10
key Esc
frames 2
expect state gsExitGame
