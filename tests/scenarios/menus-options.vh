# Options, sound and graphics: the volumes step by 25 between their bounds, the bound buttons
# are disabled at once, the music volume reaches the three songs; the switches follow the
# display mode and the canvas; Esc goes back one screen at a time.
seed 5
profile-defaults Tester
wait-state gsMainMenu 600
click-control b_mainmenu_options
frames 2
expect state gsOptions
shot menus-options.png
click-control b_options_sound
frames 2
expect state gsSound
expect-menu control.scr_options.Visible == 0
expect-menu control.bar_music.Theta == 250
expect-menu control.bar_fx.Theta == 250
expect-menu control.b_sound_musicmax.Enabled == 0
expect-menu control.b_sound_musicmin.Enabled == 1
expect-menu control.b_sound_fxmax.Enabled == 0
expect-menu control.b_sound_fxmin.Enabled == 1
shot menus-sound-full.png

sounds-reset
click-control b_sound_musicmin
frames 1
expect-menu MusicVolume == 225
expect-menu control.bar_music.Theta == 225
expect-menu control.b_sound_musicmax.Enabled == 1
expect-menu music.menu.Volume == 225
expect-menu music.level.Volume == 225
expect-menu music.score.Volume == 225
expect-menu sounds.check == 1
click-control b_sound_musicmin
click-control b_sound_musicmin
click-control b_sound_musicmin
click-control b_sound_musicmin
click-control b_sound_musicmin
click-control b_sound_musicmin
click-control b_sound_musicmin
click-control b_sound_musicmin
click-control b_sound_musicmin
frames 1
expect-menu MusicVolume == 0
expect-menu control.b_sound_musicmin.Enabled == 0
expect-menu control.b_sound_musicmax.Enabled == 1
expect-menu music.menu.Volume == 0
expect-menu music.menu.Playing == 1
shot menus-sound-music0.png
click-control b_sound_musicmax
frames 1
expect-menu MusicVolume == 25
expect-menu control.b_sound_musicmin.Enabled == 1

# The effects pair leaves the songs alone.
click-control b_sound_fxmin
frames 1
expect-menu EffectsVolume == 225
expect-menu control.bar_fx.Theta == 225
expect-menu music.menu.Volume == 25
click-control b_sound_fxmax
frames 1
expect-menu EffectsVolume == 250
expect-menu control.b_sound_fxmax.Enabled == 0
expect-menu control.b_sound_fxmin.Enabled == 1
expect-menu sounds.check == 13

key Esc
frames 1
expect state gsOptions
click-control b_options_graphics
frames 2
expect state gsGraphics
expect-menu control.b_fullscreen.Glyph == 1
expect-menu control.b_antialias.Glyph == 0
expect-menu CanvasAntialias == 1
shot menus-graphics.png
click-control b_antialias
frames 1
expect-menu UseAntialias == 0
expect-menu CanvasAntialias == 0
expect-menu control.b_antialias.Glyph == 1
shot menus-graphics-sharp.png
click-control b_antialias
frames 1
expect-menu UseAntialias == 1
expect-menu CanvasAntialias == 1
expect-menu control.b_antialias.Glyph == 0
click-control b_fullscreen
frames 1
expect-menu Windowed == 0
expect-menu UseFullScreen == 1
expect-menu WindowFrameX == 0
expect-menu WindowFrameY == 0
expect-menu control.b_fullscreen.Glyph == 0
shot menus-graphics-fullscreen.png
click-control b_fullscreen
frames 1
expect-menu Windowed == 1
expect-menu UseFullScreen == 0
expect-menu control.b_fullscreen.Glyph == 1

key Esc
frames 1
expect state gsOptions
# Closing the window here asks the exit-game question; "no" then shows the main menu.
close
frames 1
expect state gsExitGame
key Esc
frames 1
expect state gsMainMenu

# Back to the first-run volume for the runs after this one.
click-control b_mainmenu_options
click-control b_options_sound
click-control b_sound_musicmax
click-control b_sound_musicmax
click-control b_sound_musicmax
click-control b_sound_musicmax
click-control b_sound_musicmax
click-control b_sound_musicmax
click-control b_sound_musicmax
click-control b_sound_musicmax
click-control b_sound_musicmax
expect-menu MusicVolume == 250
expect-menu control.b_sound_musicmax.Enabled == 0
click-control b_sound_back
click-control b_options_back
frames 1
expect state gsMainMenu
