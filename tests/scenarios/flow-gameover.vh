# A level lost on time: game over shows its form 100 frames after the time-out and the
# your-score screen 220 frames after it; the score counts up, Enter works from frame 101, the
# country entry and the send-score question follow, and Esc (no) ends the game.
seed 5
start-level 2 2
frames 120
bot 3
wait-state gsGameOver 3000
expect-board control.scr_LevelMix.Visible == 0
expect-board control.scr_gameover.Visible == 0
frames 100
expect state gsGameOver
expect-board control.scr_gameover.Visible == 0
frames 1
expect-board control.scr_gameover.Visible == 1
frames 60
shot flow-gameover.png
frames 58
expect state gsGameOver
frames 1
expect state gsYourScore
expect-board control.scr_gameover.Visible == 0
expect-board control.scr_yourscoreis.Visible == 1
expect-text yourscore 0
frames 41
expect-text yourscore 0
frames 1
expect-text yourscore 1
# Enter is ignored up to frame 100.
frames 40
key Enter
frames 1
expect state gsYourScore
frames 100
expect-board control.b_yourscore_next.Visible == 1
shot flow-yourscore.png
key Enter
frames 1
expect state gsCountry
expect-board control.scr_yourscoreis.Visible == 0
type Mars
frames 2
key Enter
frames 1
expect state gsSendScore
expect-board control.scr_sendscore.Visible == 1
frames 5
shot flow-sendscore.png
key Esc
frames 1
expect state gsMainMenu
expect-board control.scr_sendscore.Visible == 0
dump flow-gameover-end.json
