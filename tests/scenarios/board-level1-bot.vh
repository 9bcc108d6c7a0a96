# A new game's first level played by the bot from the story panel until every layer is
# cleared, then the wait after the win hands over to stage complete.
seed 21
start-level 1 0
expect state gsSpeech
frames 60
shot board-story-page1.png
key Enter
frames 5
shot board-story-page2.png
key Enter
frames 1
expect state gsLevel
expect-board pieces == 0
# The board fills at the end of the intro; level 1 then opens how-to-play over it.
wait-state gsHowToPlay 200
expect-board pieces == 64
expect-board level.LayersTotal == 4
resume-level
frames 40
shot board-level1.png
bot 200
expect-board engine.LevelDone == 1
expect-board level.LayersCleared == 4
expect-board score >= 12
dump board-level1-won.json
# The bot stops in the frame that found the win; stage complete follows 119 frames later.
frames 118
expect state gsLevel
frames 1
expect state gsStageComplete
