# A level left alone until its clock runs out: game over follows the time-out.
seed 5
start-level 2 2
expect state gsLevel
wait-state gsGameOver 2600
expect-board engine.TimeOut == 1
expect-board level.TimeLeft == 0
expect-board engine.LevelDone == 0
dump board-timeout.json
