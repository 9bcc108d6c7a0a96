# Without wdata/config.ini the exit screen is never shown: "yes" in the exit-game question
# ends the game at once.
seed 1
profile-defaults Tester
wait-state gsMainMenu
close
expect state gsExitGame
click-control b_exit_yes
expect closed
