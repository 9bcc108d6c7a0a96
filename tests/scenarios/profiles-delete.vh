# Deleting profiles: the question names the chosen row, no keeps it, yes closes the gap; with
# the last profile gone the list cannot be left until a new one is made.
seed 1
# Whatever an earlier run left in the game directory, start as on a first run.
profile-defaults
wait-state gsNameEntry 3000
frames 1
type Ann
key Enter
frames 2
click-control b_mainmenu_presshere
frames 2
click-control b_change_create
frames 1
type Bo
key Enter
frames 2
click-control b_change_create
frames 1
type Cy
key Enter
frames 2
expect-profiles 3 2 Cy
# The first row chosen, then deleted: the former second becomes current at index 0.
click-row players 0
frames 1
click-control b_change_delete
frames 2
expect state gsDeletePlayer
expect-text delete_name Ann
shot profiles-delete-question.png
key Esc
frames 2
expect state gsChangePlayer
expect-profiles 3 0 Ann
click-control b_change_delete
frames 2
click-control b_delete_yes
frames 2
expect state gsChangePlayer
expect-profiles 2 0 Bo
expect-player 0 Bo
expect-player 1 Cy
expect-player 2
# The last row, current, deleted: the one before becomes current.
click-row players 1
frames 1
click-control b_change_delete
frames 2
expect-text delete_name Cy
click-control b_delete_yes
frames 2
expect-profiles 1 0 Bo
click-control b_change_delete
frames 2
click-control b_delete_yes
frames 2
expect state gsChangePlayer
expect-profiles 0 0
expect-enabled b_change_back 0
expect-enabled b_change_delete 0
expect-enabled b_change_create 1
shot profiles-change-empty.png
key Esc
frames 2
expect state gsChangePlayer
click-control b_change_create
frames 1
type Dee
key Enter
frames 2
expect-profiles 1 0 Dee
key Esc
frames 2
expect state gsMainMenu
expect-text hello Hello, Dee!
