# Start-up smoke: the game comes up on the logo screen and runs 600 frames headless.
seed 1
expect state gsLogo
expect score 0
frames 600
shot startup.png
dump startup.json
