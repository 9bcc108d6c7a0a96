# A hang-up while the "Can't connect to server!" box is up: the box closes and the game ends at
# its next frame, as on any screen.
seed 5
profile-defaults Ann
start-level 2 2
frames 120
bot 3
wait-state gsGameOver 3000
wait-state gsYourScore 400
frames 101
key Enter
wait-state gsCountry 10
type Mars
key Enter
wait-state gsSendScore 10
click-control b_sendscore_yes
expect-box Can't connect to server!
frames 2
signal HUP
frames 1
expect-box none
frames 1
expect closed
