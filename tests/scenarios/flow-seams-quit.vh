# The quit question's yes answer ends the game with all of it: a swap whose pieces arrived as
# Esc was released, and the level clock, are not carried into the next game, whose level 1
# keeps its whole time through the intro and starts on a still board.
seed 1
start-level 2 0
wait-state gsLevel
frames 150
bot 1
frames 20
key Esc
frames 2
click-control b_exitmm_yes
wait-state gsYourScore 3000
frames 600
key Enter
frames 5
type Narnia
frames 2
key Enter
frames 5
wait-state gsSendScore 600
key Esc
wait-state gsMainMenu 2000
frames 50
click-control b_mainmenu_startgame
wait-state gsChooseDifficulty 1000
frames 30
click-control b_choosedif_easy
wait-state gsSpeech 1000
frames 30
key Esc
wait-state gsLevel 1000
expect-board engine.SwapArrived == 0
frames 79
expect-board level.TimeLeft == 60
frames 1
expect-board cell.0.0.MoveDir == 0
expect state gsHowToPlay
resume-level
frames 60
expect-board engine.IsBusy == 0
expect-board level.TimeLeft == 60
frames 100
expect-board level.TimeLeft == 59
