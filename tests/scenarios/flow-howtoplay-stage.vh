# Level 1 opens how-to-play over the filled board: next and previous turn its two pages, start
# returns to the level. The level is then won and stage complete counts the score and the
# seconds left; its next button (here Enter) leads into level 2.
seed 21
start-level 1 0
expect state gsSpeech
key Enter
frames 5
key Enter
frames 1
expect state gsLevel
wait-state gsHowToPlay 200
expect-board control.scr_howtoplay.Visible == 1
expect-board control.scr_LevelMix.Visible == 0
expect-board control.b_howtoplay_next.Visible == 1
expect-board control.b_howtoplay_previous.Visible == 0
frames 10
shot flow-howtoplay-page1.png
click-control b_howtoplay_next
frames 2
expect-board control.b_howtoplay_next.Visible == 0
expect-board control.b_howtoplay_previous.Visible == 1
shot flow-howtoplay-page2.png
click-control b_howtoplay_previous
frames 1
expect-board control.b_howtoplay_next.Visible == 1
expect-board control.b_howtoplay_previous.Visible == 0
click-control b_howtoplay_start
frames 1
expect state gsLevel
expect-board control.scr_howtoplay.Visible == 0
expect-board control.scr_LevelMix.Visible == 1
bot 200
expect-board engine.LevelDone == 1
wait-state gsStageComplete 200
expect-board control.scr_LevelMix.Visible == 0
# Enter does nothing before the time bonus is in.
frames 100
key Enter
frames 1
expect state gsStageComplete
frames 120
expect-board control.scr_stagecomplete.Visible == 1
expect-board control.b_stagecomplete_next.Visible == 0
shot flow-stagecomplete-flight.png
frames 200
shot flow-stagecomplete-count.png
frames 600
expect-board level.TimeLeft == 0
expect-board control.b_stagecomplete_next.Visible == 1
shot flow-stagecomplete-done.png
dump flow-stagecomplete-done.json
key Enter
frames 1
expect state gsLevel
expect-board level.LayersTotal == 8
expect-board control.scr_stagecomplete.Visible == 0
frames 120
shot flow-level2.png
