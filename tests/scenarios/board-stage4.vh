# A stage-4 level in play, its monster and layers in place, the bot making a few moves.
seed 13
start-level 14 1
expect state gsLevel
frames 130
expect-board pieces == 64
expect-board level.LayersTotal == 56
bot 5
frames 60
shot board-level14.png
dump board-level14.json
