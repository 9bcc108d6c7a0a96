# The line that clears a level's last layer ends its play: the clock stops there, so a win
# late in the last second but one still reaches stage complete with that second kept for the
# time bonus, although the wait for stage complete is longer than the time left; clicks in
# the wait start no swap, and none reaches the next level, which starts clean and is played.
seed 5
start-level 2 2
wait-state gsLevel
frames 150
# A board with a single move: no kind repeats in a row or a column but the three 15s, and
# swapping (2,2) with (2,3) lines them up in row 2. Only (2,2) keeps its layer.
set-row 0 6 7 8 9 10 11 12 13
set-row 1 7 8 9 10 11 12 13 6
set-row 2 15 15 10 11 12 13 6 7
set-row 3 9 10 15 12 13 6 7 8
set-row 4 10 11 12 13 6 7 8 9
set-row 5 11 12 13 6 7 8 9 10
set-row 6 12 13 6 7 8 9 10 11
set-row 7 13 6 7 8 9 10 11 12
set-cell 2 5 13 0 0
set-cell 5 2 13 0 0
set-cell 5 5 8 0 0
set-cell 3 3 12 0 0
set-cell 3 4 13 0 0
set-cell 4 3 13 0 0
set-cell 4 4 6 0 0
expect-board level.LayersTotal == 1
# The clock ticks from 2 to 1 between the 2030th and the 2040th frame from here.
frames 2030
expect-board level.TimeLeft == 2
frames 10
expect-board level.TimeLeft == 1
# The swap, 55 frames on, clears the layer some 80 frames into that second; the settling and
# the wait then take another 135 frames.
frames 55
bot 1
frames 25
expect-board level.LayersCleared == 1
expect-board engine.LastLayerCleared == 1
expect-board control.scr_LevelMix.Visible == 0
frames 20
expect state gsLevel
expect-board engine.LevelDone == 1
# Two swaps tried in the wait: (5,5) with (5,6), then (6,5) with (6,6).
click 464 380
frames 2
click 464 424
frames 30
click 508 380
frames 2
click 508 424
frames 30
expect state gsLevel
expect-board engine.SwapArrived == 0
expect-board cell.5.5.Selected == 0
expect-board cell.6.5.Selected == 0
expect-board cell.5.6.MoveDir == 0
expect-board cell.6.6.MoveDir == 0
expect-board level.TimeLeft == 1
wait-state gsStageComplete 200
expect-board level.TimeLeft == 1
frames 700
click-control b_stagecomplete_next
wait-state gsLevel 10
expect-board engine.SwapArrived == 0
expect-board engine.SelectState == 0
expect-board engine.SkipFailCheck == 0
# The fresh board lies still once grown: nothing of the old level is checked on it.
frames 120
expect-board pieces == 64
expect-board engine.IsBusy == 0
expect-board engine.CheckLinesRequest == 0
bot 8
expect-board level.LayersCleared >= 1
