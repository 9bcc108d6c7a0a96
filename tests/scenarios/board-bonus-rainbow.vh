# The rainbow bonus on (3, 5): moving the 9 of (4, 4) left completes column 3's rows 4 to 6,
# and the bonus fires: every other 9 on the board goes as well.
seed 38
start-level 2 0
frames 90
set-row 0 9 2 3 4 5 1 2 9
set-row 1 3 4 5 1 2 3 4 5
set-row 2 5 1 2 3 4 5 1 2
set-row 3 2 3 4 5 1 2 3 4
set-row 4 4 5 1 2 9 4 5 1
set-row 5 1 2 3 9+8 5 1 2 3
set-row 6 3 4 5 9 2 3 4 5
set-row 7 9 1 2 3 4 5 1 15
frames 40
expect-board engine.IsBusy == 0
expect-board cell.3.5.BonusKind == 8
click 420 336
click 376 336
frames 26
expect-board score == 18
expect-board cell.3.5.BonusKind == 0
dump board-bonus-rainbow.json
