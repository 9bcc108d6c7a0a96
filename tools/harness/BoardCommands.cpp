// Harness commands of the level: start-level, bot, set-cell, resume-level and the "board"
// section of dump.

#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/Board.h"
#include "board/TBonus.h"
#include "board/TCosmos.h"
#include "board/TGameEngine.h"
#include "board/TLayer.h"
#include "board/TMonsterEye.h"
#include "board/TMonsterMouth.h"
#include "board/TMoveFinder.h"
#include "board/TPanel.h"
#include "board/TUnit.h"
#include "board/TVosk.h"
#include "board/Tmonster.h"
#include "harness/HarnessCommands.h"
#include "harness/THarness.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiLabel.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

namespace {

// Upper bound on the frames CmdBot spends waiting before each move, so that a board that never
// settles ends the script with an error instead of hanging it.
constexpr int StillWaitFrames = 3000;

// The whole text must be one decimal integer: from_chars stops at the first character it can't
// use, and ptr == end rejects what is left over. "-3" passes; "12x", "+3", " 3", an empty string
// and a number too large for long long fail. Use value only when the result is true, since "12x"
// still stores 12.
bool ParseNumber(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Reads count numbers starting at args[from] and fails when one is missing or malformed. Surplus
// arguments are not noticed, so callers compare args.size() themselves. After a failure out holds
// just the numbers read before the bad one.
bool ParseArgs(const std::vector<std::string>& args, size_t from, size_t count, std::vector<long long>& out)
{
    out.clear();
    for (size_t i = from; i < from + count; ++i) {
        long long v = 0;
        if (i >= args.size() || !ParseNumber(args[i], v))
            return false;
        out.push_back(v);
    }
    return true;
}

// True while moves can be played: the level screen is up, its frame counter has reached 81 and
// neither ending flag is set. The pointer tests come first because the later terms dereference
// Engine and Form1.
bool LevelRunning()
{
    return Engine && Form1 && GameState == gsLevel && Form1->FrameCount >= 81 && !Engine->TimeOut
        && !Engine->LevelDone;
}

// At rest means no motion and no work queued: a pending line check, settle or refill counts as
// unrest even if no piece is moving in this frame. Engine must exist; CmdBot makes sure of it by
// testing LevelRunning() first.
bool BoardStill()
{
    const TGameEngine& g = *Engine;
    return !g.IsBusy() && !g.CheckLinesRequest && !g.SettleRequest && !g.RefillPending
        && g.SwapArrived == 0 && g.Falling == 0;
}

// Moves the sprite in steps of 0.001 until its SlideIn flag drops, with at most 1000 steps so that
// a flag that stays set can't loop forever. The flag is read through the concrete types TPanel,
// TVosk and Tmonster; a sprite of another type counts as not sliding and is left where it is.
void SlideToRest(TSprite& sprite)
{
    // A sprite created now for a screen that would have shown it long ago: run its slide.
    for (int i = 0; i < 1000; ++i) {
        bool sliding = false;
        if (auto* p = dynamic_cast<TPanel*>(&sprite))
            sliding = p->SlideIn;
        else if (auto* h = dynamic_cast<TVosk*>(&sprite))
            sliding = h->SlideIn;
        else if (auto* m = dynamic_cast<Tmonster*>(&sprite))
            sliding = m->SlideIn;
        if (!sliding)
            return;
        sprite.Move(0.001);
    }
}

// Plays a full left click at screen coordinates and uses up one frame. The order matters: the
// pointer is placed and announced first, the button goes down, a frame runs, and then the button
// is released.
void ClickAt(THarness& h, int x, int y)
{
    TMouse::SetPos(x, y);
    h.Form().FormMouseMove(0, x, y);
    h.Form().FormMouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    h.RunFrame(); // the pieces see the pointer during this frame's move
    h.Form().FormMouseUp(TMouseButton::mbLeft, ssLeft, x, y);
}

// Turns board coordinates into a click, 22 pixels right of and below the point CellToScreen gives,
// so that it lands inside the cell and not on that point itself.
void ClickCell(THarness& h, int x, int y)
{
    const TPoint2 p = TGameEngine::CellToScreen(x, y);
    ClickAt(h, int(p.X) + 22, int(p.Y) + 22);
}

// start-level L D: a new game's level L at difficulty D, with what the earlier screens of the
// game would have left on the screen, entered the way the flow enters it.
bool CmdStartLevel(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    std::vector<long long> v;
    // The size test is needed because ParseArgs ignores surplus arguments, and v is indexed only
    // once ParseArgs has filled both entries. The ranges also make the later casts to uint8_t
    // lossless.
    if (args.size() != 2 || !ParseArgs(args, 0, 2, v) || v[0] < 1 || v[0] > 16 || v[1] < 0 || v[1] > 2) {
        error = "expected start-level LEVEL(1-16) DIFFICULTY(0-2)";
        return false;
    }
    if (!Engine) {
        error = "the game has no sprite engine (start-up failed?)";
        return false;
    }
    TForm1& form = h.Form();
    // Has to run while GameState still names the old screen and before that screen's sprites are
    // killed below.
    LeaveScreen(GameState);
    // A new game starts clean, as the end of a game leaves it: only the cursor and the
    // background stay.
    for (int i = 0; i < Engine->Count(); ++i)
        if (Engine->Items(i)->Name != "cursor" && Engine->Items(i)->Name != "Cosmos")
            Engine->Items(i)->Dead();
    Engine->Dead();
    // The cell records live apart from the sprites, so killing the pieces does not clear them;
    // each is put back to its default values here.
    for (auto& column : Board)
        for (auto& cell : column)
            cell = TBoardCell {};
    form.Timer1.SetEnabled(false);
    // Set before anything below that depends on the level, such as InitLevels and EnterScreen.
    CurrentLevel = uint8_t(v[0]);
    Difficulty = uint8_t(v[1]);
    form.SetScore(0);
    FMUSIC_StopSong(MenuMusic);
    FMUSIC_PlaySong(LevelMusic);
    const int level = CurrentLevel;
    // The turning space background: the logo or the main menu made it, and it stays for the game.
    if (!Cosmos.Alive())
        Cosmos = &TCosmos::Create(*Engine);
    // The first level of each group of four opens with the speech screen. Level 5 therefore enters
    // gsSpeech with no monster made here, while level 6 gets its monster and the level records and
    // enters gsLevel directly.
    const bool storyFirst = level == 1 || level == 5 || level == 9 || level == 13;
    TGameEngine& engine = *Engine;
    // Level 1 is left without the hero and the panels. Later levels get them already at rest,
    // including 5, 9 and 13, which start with speech.
    if (level != 1 && !Hero.Alive()) {
        Hero = &TVosk::Create(engine);
        SlideToRest(*Hero.Get());
        SlideToRest(TPanel::Create(engine, "backgame", 0, 281));
        DownPanel = &TPanel::Create(engine, "DownPanel", 39, 500);
        SlideToRest(*DownPanel.Get());
        UpPanel = &TPanel::Create(engine, "UpPanel", 172, 0);
        SlideToRest(*UpPanel.Get());
    }
    if (!storyFirst) {
        // Integer division gives one monster kind per four levels: level 4 gives 3 / 4 + 1 = 1,
        // level 6 gives 5 / 4 + 1 = 2 and level 16 gives 15 / 4 + 1 = 4.
        const int kind = (level - 1) / 4 + 1;
        // Kind is read only from a living monster; one of the wrong kind is replaced together with
        // its eyes and mouth.
        if (!Monster.Alive() || Monster->Kind != kind) {
            Tmonster& monster = Tmonster::Create(engine, kind);
            Monster = &monster;
            monster.Eye2 = &TMonsterEye::Create(engine, kind, 0);
            monster.Eye1 = &TMonsterEye::Create(engine, kind, 1);
            monster.Mouth = &TMonsterMouth::Create(engine, kind);
            SlideToRest(monster);
        }
        form.InitLevels(); // the stage-complete screens before would have built the records
    }
    EnterScreen(storyFirst ? gsSpeech : gsLevel);
    return true;
}

// bot [N]: plays up to N moves, each once the board is still: a swap that makes a line, or
// the mix button when the board has none.
bool CmdBot(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    // Without an argument one move is played; 0 is accepted and plays none.
    long long moves = 1;
    if (args.size() > 1 || (args.size() == 1 && (!ParseNumber(args[0], moves) || moves < 0))) {
        error = "expected bot [MOVES]";
        return false;
    }
    for (long long i = 0; i < moves; ++i) {
        int waited = 0;
        // LevelRunning() is asked again before every frame because the level can end during the
        // wait, and it must come before BoardStill(), which uses Engine unchecked.
        while (LevelRunning() && !BoardStill() && waited < StillWaitFrames) {
            h.RunFrame();
            ++waited;
        }
        // A level that has ended, or was never running, is not an error: the bot stops early and
        // the script goes on.
        if (!LevelRunning())
            return true;
        if (waited == StillWaitFrames) {
            error = "the board did not come to rest within " + std::to_string(StillWaitFrames) + " frames";
            return false;
        }
        TMoveFinder::TMove move;
        // Find reports two cells whose swap makes a line. The first click selects one and the
        // second asks for the swap; each click runs a frame of its own.
        if (TMoveFinder::Find(move)) {
            ClickCell(h, move.X1, move.Y1);
            ClickCell(h, move.X2, move.Y2);
        } else {
            // The button is looked up for each use and must be showing, because a click at the
            // place of a hidden control would not press it.
            TGuiControl* mix = h.Form().GuiBase->FindControl("b_Mix");
            if (!mix || !mix->IsShowing()) {
                error = "no move on the board and no mix button to press";
                return false;
            }
            const TRect r = mix->GetScreenRect();
            ClickAt(h, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        }
        // ClickAt ends with the button release, so this frame lets the game respond before the
        // next pass asks whether the board is still.
        h.RunFrame();
    }
    return true;
}

// set-cell X Y KIND BONUS [LAYER]: puts a piece of KIND with bonus BONUS (0 none) on a cell of
// the running level; LAYER 1 or 0 lays or takes away the cell's layer, keeping the level's
// layer total in step.
void PutPiece(int x, int y, int kind, int bonus);
void SetLayer(int x, int y, bool on);

// Arguments and game state are both checked before the first change, so a failed set-cell leaves
// the board as it was. Without LAYER the cell's layer is not touched.
bool CmdSetCell(THarness&, const std::vector<std::string>& args, std::string& error)
{
    std::vector<long long> v;
    // ParseArgs is asked for exactly args.size() numbers, so v has four or five entries; v[4] is
    // read only behind the size test.
    if ((args.size() != 4 && args.size() != 5) || !ParseArgs(args, 0, args.size(), v) || v[0] < 0 || v[0] > 7
        || v[1] < 0 || v[1] > 7 || v[2] < 0 || v[2] > 15 || v[3] < 0 || v[3] > 9
        || (v.size() == 5 && v[4] != 0 && v[4] != 1)) {
        error = "expected set-cell X(0-7) Y(0-7) KIND(0-15) BONUS(0-9) [LAYER(0|1)]";
        return false;
    }
    // Looser than LevelRunning(): the two ending flags are not tested, so pieces can also be
    // placed after time ran out, as long as the level screen is still up.
    if (!Engine || GameState != gsLevel || !Form1 || Form1->FrameCount < 81) {
        error = "set-cell needs a running level whose board is filled";
        return false;
    }
    PutPiece(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    if (v.size() == 5)
        SetLayer(int(v[0]), int(v[1]), v[4] == 1);
    return true;
}

// Replaces the piece on a cell in both places the game keeps it, the sprite list and the Board
// record. Callers must have checked that Engine exists, that x and y are 0 to 7 and that kind and
// bonus are in range.
void PutPiece(int x, int y, int kind, int bonus)
{
    TGameEngine& engine = *Engine;
    for (int i = 0; i < engine.Count(); ++i) {
        // The cast yields null for sprites that are not pieces. Pieces already dead can still be
        // in the list and are passed over.
        auto* piece = dynamic_cast<TUnit*>(engine.Items(i));
        if (piece && !piece->IsDead() && piece->CellX == x && piece->CellY == y)
            piece->Dead();
    }
    TBoardCell& cell = Board[x][y];
    cell.Kind = uint8_t(kind);
    const uint8_t bonuses = engine.BonusCount;
    engine.BonusCount = 255; // the scripted piece rolls no bonus of its own
    TUnit& piece = TUnit::Create(engine, x, y, cell.Kind);
    // Restored straight after Create, so that the increment below starts from the real count: with
    // 3 bonuses on the board it reads 255 during Create, 3 again here and 4 after a bonus is
    // added.
    engine.BonusCount = bonuses;
    // A bonus is recorded in four places that have to agree: the piece's sprite handle, its
    // HasBonus flag, the cell's BonusKind and the engine's count.
    if (bonus != 0) {
        piece.BonusSprite = &TBonus::Create(engine, x, y, bonus);
        piece.HasBonus = 1;
        cell.BonusKind = uint8_t(bonus);
        ++engine.BonusCount;
    }
}

// Acts only when the state really changes, so repeating a command does not count a layer twice.
// With LayersTotal at 20, laying a layer on a bare cell gives 21, laying it again keeps 21 and
// taking it away returns to 20.
void SetLayer(int x, int y, bool on)
{
    TGameEngine& engine = *Engine;
    TBoardCell& cell = Board[x][y];
    TLevelInfo& level = Levels[CurrentLevel];
    if (on && !cell.HasLayer) {
        cell.HasLayer = 1;
        LayerSprites[x][y] = &TLayer::Create(engine, x, y);
        ++level.LayersTotal;
    } else if (!on && cell.HasLayer) {
        cell.HasLayer = 0;
        // The handle may no longer lead to a sprite; the flag and the total are updated all the
        // same.
        if (TLayer* layer = LayerSprites[x][y].Get())
            layer->Dead();
        // Keeps the total from dropping below zero.
        if (level.LayersTotal > 0)
            --level.LayersTotal;
    }
}

// set-row Y T0 ... T7: the pieces of a whole row, each token KIND or KIND+BONUS.
bool CmdSetRow(THarness&, const std::vector<std::string>& args, std::string& error)
{
    long long y = 0;
    std::vector<std::pair<int, int>> cells;
    // Nine arguments are the row number and eight pieces. The loop below stops at the first bad
    // token because ok is part of its condition.
    bool ok = args.size() == 9 && ParseNumber(args[0], y) && y >= 0 && y <= 7;
    for (size_t i = 1; ok && i < args.size(); ++i) {
        const std::string& token = args[i];
        // Without a plus, find returns npos and substr(0, npos) is the whole token. "7+3" gives
        // kind 7 and bonus 3, "7" gives bonus 0, and "7+" fails because the part after the plus is
        // empty.
        const size_t plus = token.find('+');
        long long kind = 0, bonus = 0;
        ok = ParseNumber(token.substr(0, plus), kind) && kind >= 0 && kind <= 15
            && (plus == std::string::npos || (ParseNumber(token.substr(plus + 1), bonus) && bonus >= 0 && bonus <= 9));
        cells.emplace_back(int(kind), int(bonus));
    }
    // The whole row is parsed before any piece is placed, so one bad token leaves all eight cells
    // unchanged.
    if (!ok) {
        error = "expected set-row Y(0-7) and eight pieces KIND(0-15) or KIND+BONUS(0-9)";
        return false;
    }
    if (!Engine || GameState != gsLevel || !Form1 || Form1->FrameCount < 81) {
        error = "set-row needs a running level whose board is filled";
        return false;
    }
    // cells[x] comes from argument x + 1, because argument 0 is the row.
    for (int x = 0; x < 8; ++x)
        PutPiece(x, int(y), cells[size_t(x)].first, cells[size_t(x)].second);
    return true;
}

// The value a path names: score, pieces (live piece sprites), grown (cells at full size),
// engine.FIELD, level.FIELD (the current level's record), cell.X.Y.FIELD or
// control.NAME.Left|Top|Visible|TextLength (a GUI control).
bool BoardValue(const std::string& path, double& value)
{
    // rfind(prefix, 0) can match only at position 0, which makes it a starts-with test. rest is
    // written only on a match.
    auto field = [&](const std::string& prefix, std::string& rest) {
        if (path.rfind(prefix, 0) != 0)
            return false;
        rest = path.substr(prefix.size());
        return true;
    };
    std::string rest;
    if (path == "score") {
        value = Form1 ? Form1->GetScore() : 0;
        return true;
    }
    // The two counts have different sources: "pieces" goes through the sprite list and is 0
    // without an engine, while "grown" reads the Board records. They can differ while pieces come
    // and go.
    if (path == "pieces" || path == "grown") {
        int n = 0;
        if (path == "pieces") {
            for (int i = 0; Engine && i < Engine->Count(); ++i)
                n += Engine->Items(i)->Name == "Piece" && !Engine->Items(i)->IsDead();
        } else {
            for (auto& column : Board)
                for (auto& c : column)
                    n += c.ScaleCount == 30;
        }
        value = n;
        return true;
    }
    // Without an engine the path falls through to the final return false, as no later prefix
    // matches it. The table is rebuilt on each call, so it holds current values; field names are
    // case-sensitive.
    if (field("engine.", rest) && Engine) {
        const TGameEngine& g = *Engine;
        const std::pair<const char*, double> fields[] = { { "SwapArrived", g.SwapArrived },
            { "BonusCount", g.BonusCount }, { "SelectState", g.SelectState },
            { "SkipFailCheck", g.SkipFailCheck }, { "CheckLinesRequest", g.CheckLinesRequest },
            { "SettleRequest", g.SettleRequest }, { "Falling", g.Falling }, { "RemovedCount", g.RemovedCount },
            { "TimeOut", g.TimeOut }, { "LevelDone", g.LevelDone }, { "RefillPending", g.RefillPending },
            { "LastLayerCleared", g.LastLayerCleared }, { "IsBusy", g.IsBusy() ? 1.0 : 0.0 } };
        for (auto [name, v] : fields)
            if (rest == name) {
                value = v;
                return true;
            }
        return false;
    }
    // Level records are indexed from 1 to LevelCount; outside that range the path is treated as
    // unknown instead of reading past the records.
    if (field("level.", rest) && CurrentLevel >= 1 && CurrentLevel <= LevelCount) {
        const TLevelInfo& l = Levels[CurrentLevel];
        const std::pair<const char*, double> fields[] = { { "LayersTotal", l.LayersTotal },
            { "LayersCleared", l.LayersCleared }, { "TimeLeft", l.TimeLeft },
            { "ProgressPercent", l.ProgressPercent }, { "GaugeValue", l.GaugeValue } };
        for (auto [name, v] : fields)
            if (rest == name) {
                value = v;
                return true;
            }
        return false;
    }
    if (field("control.", rest) && Form1) {
        // control.NAME.Left, .Top, .Visible, .TextLength (a label's text or a button's caption)
        const size_t dot = rest.rfind('.');
        // The split is at the last dot, so a control's name may itself contain dots. With no dot
        // there is no name to look up and the path fails.
        TGuiControl* control = dot == std::string::npos ? nullptr : Form1->GuiBase->FindControl(rest.substr(0, dot));
        if (!control)
            return false;
        const std::string what = rest.substr(dot + 1);
        if (what == "Left")
            value = control->Left();
        else if (what == "Top")
            value = control->Top();
        else if (what == "Visible")
            value = control->Visible ? 1 : 0;
        else if (what == "TextLength") {
            // Labels and buttons keep their text in different members, and other controls have no
            // TextLength. size() counts bytes, which is more than the number of letters in a
            // multi-byte encoding.
            if (auto* label = dynamic_cast<TGuiLabel*>(control))
                value = double(label->Text.size());
            else if (auto* button = dynamic_cast<TGuiButton*>(control))
                value = double(button->Caption.size());
            else
                return false;
        } else
            return false;
        return true;
    }
    int x = 0, y = 0;
    char name[32] = {};
    // All three parts must convert: "cell.3.5.Kind" gives x 3, y 5 and "Kind". The width 31 leaves
    // room for the terminator in name, and the range test guards the Board index.
    if (std::sscanf(path.c_str(), "cell.%d.%d.%31s", &x, &y, name) == 3 && x >= 0 && x < 8 && y >= 0 && y < 8) {
        const TBoardCell& c = Board[x][y];
        const std::pair<const char*, double> fields[] = { { "Removed", c.Removed }, { "ScaleCount", c.ScaleCount },
            { "Kind", c.Kind }, { "HasLayer", c.HasLayer }, { "FallRows", c.FallRows }, { "MoveDir", c.MoveDir },
            { "BonusKind", c.BonusKind }, { "Selected", c.Selected }, { "Hovered", c.Hovered },
            { "Shrinking", c.Shrinking }, { "Growing", c.Growing } };
        for (auto [n, v] : fields)
            if (std::string(name) == n) {
                value = v;
                return true;
            }
    }
    return false;
}

// expect-board PATH OP VALUE: a board expectation (OP one of == != < <= > >=).
bool CmdExpectBoard(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    double want = 0, got = 0;
    // BoardValue is called only with exactly three arguments. An unknown path fails the script,
    // unlike a comparison that does not hold.
    if (args.size() != 3 || !BoardValue(args[0], got)) {
        error = "expected expect-board PATH OP VALUE with PATH score, pieces, grown, engine.FIELD, "
                "level.FIELD, cell.X.Y.FIELD or control.NAME.Left|Top|Visible|TextLength";
        return false;
    }
    // stod throws both for text that does not begin with a number and for a value outside the
    // range of double; either becomes a script error.
    try {
        want = std::stod(args[2]);
    } catch (...) {
        error = "VALUE must be a number";
        return false;
    }
    const std::string& op = args[1];
    bool held = false;
    if (!CompareValues(got, op, want, held)) {
        error = "OP must be one of == != < <= > >=";
        return false;
    }
    // A missed expectation is handed to the harness and the command still returns true, so the
    // script is not failed at this line as it is for a malformed command.
    if (!held) {
        std::ostringstream what;
        what << args[0] << " is " << got << ", expected " << op << " " << args[2];
        h.Expectation(what.str());
    }
    return true;
}

// resume-level: returns from a screen laid over the level (pause, quit question,
// how-to-play) as its own way back does: it leaves itself and shows the level's mix form
// where the level wants it.
bool CmdResumeLevel(THarness&, const std::vector<std::string>&, std::string& error)
{
    if (GameState != gsPause && GameState != gsExitToMenu && GameState != gsHowToPlay) {
        error = "resume-level works over a running level only (pause, quit question, how-to-play)";
        return false;
    }
    // LeaveScreen needs the overlay's state, so it runs before GameState is changed. EnterScreen
    // is not called, because the level underneath is continued and not started anew.
    LeaveScreen(GameState);
    GameState = gsLevel;
    ShowLevelMix();
    return true;
}

// click-control NAME: a left click on the middle of a GUI control that is showing.
bool CmdClickControl(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    // The conditional keeps args[0] from being read when no argument was given; the usage error
    // follows right after.
    TGuiControl* control = args.size() == 1 ? h.Form().GuiBase->FindControl(args[0]) : nullptr;
    if (args.size() != 1) {
        error = "expected click-control NAME";
        return false;
    }
    if (!control || !control->IsShowing()) {
        error = "no control \"" + args[0] + "\" is showing";
        return false;
    }
    // Integer midpoint of the control's current rectangle: edges at 100 and 141 give 120.
    const TRect r = control->GetScreenRect();
    ClickAt(h, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    return true;
}

// expect-text NAME TEXT: a label's text or a button's caption equals the rest of the line
// (nothing after NAME: empty).
bool CmdExpectText(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    // A dynamic_cast of null is null, so a missing name, an unknown control and a control of
    // another type all end in the same error below. Unlike click-control, the control need not be
    // showing.
    TGuiControl* control = args.empty() ? nullptr : h.Form().GuiBase->FindControl(args[0]);
    std::string text;
    if (auto* label = dynamic_cast<TGuiLabel*>(control))
        text = label->Text;
    else if (auto* button = dynamic_cast<TGuiButton*>(control))
        text = button->Caption;
    else {
        error = "expected expect-text NAME TEXT, NAME a label or a button";
        return false;
    }
    // The raw line is used because args is split into words and would lose the spacing inside
    // TEXT.
    const std::string& rest = h.RestOfLine();
    // Skips the name and the spaces after it. For "title  Game over" the name ends at 5, the text
    // starts at 7 and want is "Game over"; if nothing follows, start is npos and want is empty.
    const size_t start = rest.find_first_not_of(' ', rest.find(args[0]) + args[0].size());
    const std::string want = start == std::string::npos ? std::string() : rest.substr(start);
    if (text != want)
        h.Expectation(args[0] + " shows \"" + text + "\", expected \"" + want + "\"");
    return true;
}

// Writes the JSON by hand. Engine fields and sprite counts appear only when there is an engine;
// Cells, LayersLeft and Rows come from Board and are always present. The engine part ends with a
// comma so that "Cells" can follow in both cases.
std::string BoardSection()
{
    std::ostringstream out;
    out << "{";
    if (Engine) {
        const TGameEngine& g = *Engine;
        // The int casts make byte-sized fields print as numbers; a stream would write them as
        // characters.
        out << "\"SwapArrived\":" << int(g.SwapArrived) << ",\"SavedKind\":" << int(g.SavedKind)
            << ",\"SavedBonus\":" << int(g.SavedBonus) << ",\"BonusCount\":" << int(g.BonusCount)
            << ",\"ClickedX\":" << int(g.ClickedX) << ",\"ClickedY\":" << int(g.ClickedY)
            << ",\"SelectedX\":" << int(g.SelectedX) << ",\"SelectedY\":" << int(g.SelectedY)
            << ",\"ClickedDir\":" << int(g.ClickedDir) << ",\"SelectedDir\":" << int(g.SelectedDir)
            << ",\"SelectState\":" << int(g.SelectState) << ",\"SwapDir\":" << int(g.SwapDir)
            << ",\"SkipFailCheck\":" << int(g.SkipFailCheck) << ",\"CheckLinesRequest\":" << int(g.CheckLinesRequest)
            << ",\"SettleRequest\":" << int(g.SettleRequest) << ",\"Falling\":" << g.Falling
            << ",\"RemovedCount\":" << g.RemovedCount << ",\"TimeOut\":" << int(g.TimeOut)
            << ",\"LevelDone\":" << int(g.LevelDone) << ",\"RefillPending\":" << int(g.RefillPending)
            << ",\"LastLayerCleared\":" << int(g.LastLayerCleared)
            << ",\"IsBusy\":" << (g.IsBusy() ? "true" : "false") << ",\"NewPieces\":[";
        for (int x = 0; x < 8; ++x)
            out << (x ? "," : "") << int(g.NewPieces[x]);
        out << "],";
        int pieces = 0, bonuses = 0, layers = 0;
        for (int i = 0; i < g.Count(); ++i) {
            const TSprite* s = g.Items(i);
            // Dead sprites can still be in the list and would inflate the three counts.
            if (s->IsDead())
                continue;
            pieces += s->Name == "Piece";
            bonuses += s->Name == "Bonus";
            layers += s->Name == "Layer";
        }
        out << "\"LivePieces\":" << pieces << ",\"LiveBonuses\":" << bonuses << ",\"LiveLayers\":" << layers << ",";
    }
    int layersLeft = 0;
    out << "\"Cells\":[";
    // x is the outer index, so Cells[3][5] is the cell at x 3, y 5, the same order as Board. Rows
    // below is the other way round.
    for (int x = 0; x < 8; ++x) {
        out << (x ? "," : "") << "[";
        for (int y = 0; y < 8; ++y) {
            const TBoardCell& c = Board[x][y];
            // Summed while the cells are written, which is why LayersLeft comes after them.
            layersLeft += c.HasLayer;
            out << (y ? "," : "") << "{\"X\":" << x << ",\"Y\":" << y << ",\"Removed\":" << int(c.Removed)
                << ",\"ScaleCount\":" << int(c.ScaleCount) << ",\"Growing\":" << int(c.Growing)
                << ",\"Shrinking\":" << int(c.Shrinking) << ",\"Kind\":" << int(c.Kind)
                << ",\"HasLayer\":" << int(c.HasLayer) << ",\"FallRows\":" << int(c.FallRows)
                << ",\"MoveDir\":" << int(c.MoveDir) << ",\"BonusKind\":" << int(c.BonusKind)
                << ",\"Selected\":" << int(c.Selected) << ",\"Hovered\":" << int(c.Hovered)
                << ",\"Speed\":" << JsonNumber(c.Speed) << ",\"Accel\":" << JsonNumber(c.Accel) << "}";
        }
        out << "]";
    }
    out << "],\"LayersLeft\":" << layersLeft;
    // The board as rows of kinds, top to bottom, for reading by eye: a bonus as "kind+bonus".
    out << ",\"Rows\":[";
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) {
            const TBoardCell& c = Board[x][y];
            // A removed cell shows "x" in place of its kind, and a bonus still recorded there is
            // appended all the same. Kind 7 with bonus 3 reads "7+3", the form set-row accepts.
            row += (x ? " " : "") + (c.Removed ? std::string("x") : std::to_string(c.Kind));
            if (c.BonusKind)
                row += "+" + std::to_string(c.BonusKind);
        }
        out << (y ? "," : "") << JsonQuote(row);
    }
    out << "]}";
    return out.str();
}

// The lambda is called while static objects are initialised, which registers the commands without
// any call from elsewhere; the bool exists only to have an initialiser. It should touch no game
// state, since Engine and Form1 can't be relied on that early.
const bool Registered = [] {
    RegisterHarnessCommand("start-level", CmdStartLevel);
    RegisterHarnessCommand("bot", CmdBot);
    RegisterHarnessCommand("set-cell", CmdSetCell);
    RegisterHarnessCommand("set-row", CmdSetRow);
    RegisterHarnessCommand("click-control", CmdClickControl);
    RegisterHarnessCommand("expect-text", CmdExpectText);
    RegisterHarnessCommand("expect-board", CmdExpectBoard);
    RegisterHarnessCommand("resume-level", CmdResumeLevel);
    RegisterDumpSection("board", BoardSection);
    return true;
}();

} // namespace

} // namespace vosk
