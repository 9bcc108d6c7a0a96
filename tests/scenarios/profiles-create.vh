# First run: the logo leads to the name entry, which has no way back and takes only a name;
# then the player list, the new-player screen and the limit of ten profiles.
seed 1
# Whatever an earlier run left in the game directory, start as on a first run.
profile-defaults
wait-state gsNameEntry 3000
frames 1
expect-profiles 0 0
expect-enabled b_entername_create 0
shot profiles-nameentry-empty.png
key Esc
frames 2
expect state gsNameEntry
key Enter
frames 2
expect state gsNameEntry
expect-profiles 0 0
type Ann
frames 1
expect-enabled b_entername_create 1
shot profiles-nameentry-typed.png
key Enter
frames 2
expect state gsMainMenu
expect-profiles 1 0 Ann
expect-player 0 Ann
expect-text hello Hello, Ann!
# The player list with its single profile.
click-control b_mainmenu_presshere
frames 2
expect state gsChangePlayer
expect-enabled b_change_back 1
expect-enabled b_change_delete 1
expect-enabled b_change_create 1
# The new-player screen: Esc goes back to the list.
click-control b_change_create
frames 2
expect state gsCreatePlayer
expect-enabled b_create_create 0
key Esc
frames 2
expect state gsChangePlayer
expect-profiles 1 0 Ann
click-control b_change_create
frames 2
type Bo
frames 1
shot profiles-create-typed.png
click-control b_create_create
frames 2
expect state gsChangePlayer
expect-profiles 2 1 Bo
shot profiles-change-two.png
# Eight more make ten, and the create button goes off.
click-control b_change_create
frames 1
type Cy
key Enter
frames 2
click-control b_change_create
frames 1
type Di
key Enter
frames 2
click-control b_change_create
frames 1
type Ed
key Enter
frames 2
click-control b_change_create
frames 1
type Flo
key Enter
frames 2
click-control b_change_create
frames 1
type Gus
key Enter
frames 2
click-control b_change_create
frames 1
type Hal
key Enter
frames 2
click-control b_change_create
frames 1
type Ida
key Enter
frames 2
click-control b_change_create
frames 1
type Jo
key Enter
frames 2
expect state gsChangePlayer
expect-profiles 10 9 Jo
expect-enabled b_change_create 0
shot profiles-change-ten.png
# Choosing a row and going back makes it current; the menu greets it.
click-row players 2
frames 1
expect-profiles 10 9 Jo
click-control b_change_back
frames 2
expect state gsMainMenu
expect-profiles 10 2 Cy
expect-text hello Hello, Cy!
shot profiles-mainmenu-cy.png
