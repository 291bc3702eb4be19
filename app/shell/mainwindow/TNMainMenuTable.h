#pragma once

#include <QKeySequence>
#include <QString>

// The rows of the main edit window's menus as data: each row's source text is translated in the
// window's context, and rows are told apart by their translated text.

// The shortcut and first enabled state of a menu row by its translated text: the six edit rows
// start disabled until the editor has something to undo, select or paste; rows without a listed
// shortcut get none. A row may name a second key that does the same ("=" beside "+"), which the
// shortcut list shows and the window's key handling serves.
struct TNMenuActionShape {
    QKeySequence shortcut;
    bool initiallyEnabled = true;
    QKeySequence alsoListed;
};
TNMenuActionShape menuActionShape(const QString& text);

// What a triggered row does, by its data string (its translated text; the version row carries the
// translation of "Version" alone, "Back" and "Exit" carry "backAction" and "exitAction").
enum class TNMenuCommand {
    None,
    Undo,
    Redo,
    Delete,
    ShowShortcuts,
    ShowAbout,
    Exit,
    Back,
    Import,
    Export,
    NewDraft,
    ShowAgreement,
    ShowPolicy,
    ShowVersion,
    Copy,
    Cut,
    Paste,
};
TNMenuCommand menuCommand(const QString& data);

// The window's translation of a source text.
QString mainWindowText(const char* source);
