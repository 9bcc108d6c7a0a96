# The mix button lays a new set of pieces over the same layers.
seed 8
start-level 3 0
expect state gsLevel
# Before the intro has filled the board the button does nothing.
frames 20
click-control b_Mix
expect-board pieces == 0
frames 70
expect-board pieces == 64
# A kind that level 3 never uses marks the old board.
set-cell 0 7 15 0
frames 40
expect-board cell.0.7.Kind == 15
click-control b_Mix
expect-board cell.0.7.Kind != 15
expect-board grown == 0
expect-board pieces == 64
expect-board level.LayersCleared == 0
frames 40
expect-board grown == 64
dump board-mix.json
