# The high-score screen: the easy table first, the tabs, the view button's page of the shown
# table, the clear question (Esc answers no) and the way back.
seed 1
# Whatever an earlier run left in the game directory, start as on a first run.
profile-defaults
wait-state gsNameEntry 3000
frames 1
type Ann
key Enter
frames 2
click-control b_mainmenu_highscore
frames 2
expect state gsHighScore
expect-text n1 1
expect-text n10 10
expect-text name1 Anonymous
expect-text score1 1000
expect-text score10 100
shot profiles-highscore-easy.png
click-control b_highscore_hard
frames 1
expect state gsHighScore
expect-text score1 1000
shot profiles-highscore-hard.png
click-control b_highscore_view
frames 1
expect state gsHighScore
dump profiles-highscore-view.json
click-control b_highscore_clear
frames 2
expect state gsClearScores
shot profiles-clear-question.png
key Esc
frames 2
expect state gsHighScore
click-control b_highscore_clear
frames 2
click-control b_clear_yes
frames 2
expect state gsHighScore
expect-text name10 Anonymous
expect-text score5 600
key Esc
frames 2
expect state gsMainMenu
