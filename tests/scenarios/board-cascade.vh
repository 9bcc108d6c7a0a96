# A scripted cascade: moving the 9 of (3, 6) up completes 9 9 9 in row 5; the pieces
# above it fall one row and complete 12 12 12 there, which is removed in turn.
seed 17
start-level 2 0
frames 90
set-row 0 1 2 3 4 5 1 2 3
set-row 1 3 4 5 1 2 3 4 5
set-row 2 5 1 2 3 4 5 1 2
set-row 3 2 3 4 5 1 2 3 4
set-row 4 4 5 12 12 3 4 5 1
set-row 5 1 12 9 4 9 1 2 3
set-row 6 3 4 5 9 2 3 4 5
set-row 7 5 1 2 3 4 5 1 2
frames 40
expect-board engine.IsBusy == 0
click 376 380
click 376 424
frames 26
expect-board score == 9
frames 30
expect-board score >= 18
dump board-cascade.json
