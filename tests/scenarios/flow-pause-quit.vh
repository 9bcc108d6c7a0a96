# Over a running level: P and F1 pause and resume, Esc does nothing in the pause; Esc opens
# the quit question, whose no answer and Esc return to the level; its yes answer winds the
# level down for 100 frames and shows the your-score screen.
seed 7
start-level 2 0
frames 120
expect state gsLevel
expect-board pieces == 64
key P
frames 1
expect state gsPause
expect-board control.scr_LevelMix.Visible == 0
frames 20
key Esc
frames 1
expect state gsPause
shot flow-pause.png
key F1
frames 1
expect state gsLevel
expect-board control.scr_LevelMix.Visible == 1
key F1
frames 1
expect state gsPause
key P
frames 1
expect state gsLevel
# The question, answered no by its button and by Esc.
key Esc
frames 1
expect state gsExitToMenu
expect-board control.scr_exittomm.Visible == 1
expect-board control.scr_LevelMix.Visible == 0
frames 2
shot flow-quit-question.png
click-control b_exitmm_no
frames 1
expect state gsLevel
expect-board control.scr_exittomm.Visible == 0
expect-board control.scr_LevelMix.Visible == 1
key Esc
frames 1
expect state gsExitToMenu
key Esc
frames 1
expect state gsLevel
# A close request during the pause asks the question; no returns to the running level.
key P
frames 1
expect state gsPause
close
frames 1
expect state gsExitToMenu
click-control b_exitmm_no
frames 1
expect state gsLevel
# Yes: the figures slide away under the menu music, Esc no longer answers.
key Esc
frames 1
click-control b_exitmm_yes
expect state gsExitToMenu
expect-board level.TimeLeft == 0
frames 1
expect-board control.scr_exittomm.Visible == 0
key Esc
frames 40
expect state gsExitToMenu
shot flow-quit-winddown.png
frames 58
expect state gsExitToMenu
frames 1
expect state gsYourScore
expect-board pieces == 0
# The quit path ends like every game: with no score the next button shows at once, Enter
# waits for frame 101; then the country and the question, answered no.
frames 2
expect-board control.b_yourscore_next.Visible == 1
expect-text yourscore 0
key Enter
frames 1
expect state gsYourScore
frames 100
key Enter
frames 1
expect state gsCountry
type Vega
key Enter
frames 1
expect state gsSendScore
click-control b_sendscore_no
frames 1
expect state gsMainMenu
expect-board pieces == 0
