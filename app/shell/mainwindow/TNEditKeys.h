#pragma once

#include <Qt>

// What a key press in the main edit window asks the editor for, before the window looks at which
// widget has the focus. The Control key itself, held for multiple selection, is not a command.
enum class TNEditKeyCommand {
    None,
    GroupClips,
    SelectAll,
    Copy,
    Paste,
    Cut,
    Redo,
    Undo,
    PlayPause,
    ZoomIn,
    ZoomOut,
    Split,
    TrimStartToNeedle,
    TrimEndToNeedle,
    ClearSelection,
    Delete,
    StepBack,
    StepForward,
    PreviousEditPoint,
    NextEditPoint,
};

// In template edit mode only grouping (Ctrl+Shift+G), zooming and play/pause work. Otherwise the
// editing shortcuts need exactly Ctrl held, and the plain keys work with any other modifiers
// (Shift+B splits too). An auto-repeated Space never toggles playback again.
TNEditKeyCommand editKeyCommand(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool templateMode);
