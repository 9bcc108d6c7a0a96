# Level 1 opens how-to-play in the frame its board fills; P released in that very frame opens
# no pause over the page. The page stays the screen until its start button, which then
# returns to the level with the page gone and the clock running.
seed 1
start-level 1 0
wait-state gsSpeech 100
frames 30
key Esc
wait-state gsLevel 1000
frames 79
key P
frames 20
expect state gsHowToPlay
key P
frames 5
expect state gsHowToPlay
expect-board control.scr_howtoplay.Visible == 1
expect-board level.TimeLeft == 60
click-control b_howtoplay_start
frames 1
expect state gsLevel
expect-board control.scr_howtoplay.Visible == 0
expect-board control.scr_LevelMix.Visible == 1
frames 100
expect-board level.TimeLeft == 59
# Esc and F1 in the fill frame likewise open nothing over the page.
start-level 1 0
wait-state gsSpeech 100
frames 30
key Esc
wait-state gsLevel 1000
frames 79
key Esc
key F1
frames 1
expect state gsHowToPlay
expect-board control.scr_exittomm.Visible == 0
key Esc
frames 1
expect state gsLevel
expect-board control.scr_howtoplay.Visible == 0
