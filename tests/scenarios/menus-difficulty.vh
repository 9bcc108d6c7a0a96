# Difficulty choice: Esc and back return to the menu under the menu music; a difficulty starts
# a new game under the level music on the story panel of level 1.
seed 6
profile-defaults Tester
wait-state gsMainMenu 600
expect-menu music.menu.Playing == 1
sounds-reset
click-control b_mainmenu_startgame
frames 2
expect state gsChooseDifficulty
expect-menu sounds.check == 1
expect-menu control.scr_mainmenu.Visible == 0
shot menus-difficulty.png
key Esc
frames 1
expect state gsMainMenu
expect-menu music.menu.Playing == 1
expect-menu control.scr_choosedif.Visible == 0
click-control b_mainmenu_startgame
frames 1
click-control b_choosedif_back
frames 1
expect state gsMainMenu
expect-menu music.menu.Playing == 1
click-control b_mainmenu_startgame
frames 1
click-control b_choosedif_medium
frames 1
expect state gsSpeech
expect-menu music.level.Playing == 1
expect-menu music.menu.Playing == 0
expect-menu control.scr_choosedif.Visible == 0
expect score 0
dump menus-difficulty-chosen.json
frames 60
shot menus-difficulty-story.png
