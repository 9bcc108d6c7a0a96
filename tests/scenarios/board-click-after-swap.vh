# A click in the frame in which a swap's pieces arrive selects the piece under the pointer,
# not the cell the pointer left when the swap began.
seed 4
start-level 2 0
wait-state gsLevel
frames 150
bot 1
frames 17
mouse 376 336
frames 3
click 376 336
frames 600
expect-board cell.3.4.Selected == 1
expect-board cell.0.5.Selected == 0
