#pragma once
// The installer's string table and its message boxes.

#include <QString>

enum MessageId {
    IDS_NO_INI = 100,
    IDS_INVALID_PATH = 130,
    IDS_NO_DISK_SPACE_GIVEN = 140,
    IDS_DRIVE_NOT_AVAILABLE = 150,
    IDS_OUT_OF_MEMORY = 160,
    IDS_SOURCE_OPEN = 170,
    IDS_TARGET_CREATE = 180,
    IDS_LZ_OPEN = 190,
    IDS_LZ_CREATE = 200,
    IDS_LZ_EXPAND = 210,
    IDS_COPY_FAILED = 220,
    IDS_INSTALLED_WITH_GROUP = 230,
    IDS_INSTALLED = 240,
    IDS_NOT_INSTALLED = 250,
    IDS_NAME_OUTSIDE = 260,
    IDS_PATH_TOO_LONG = 270,
    IDS_NO_SUBDIRECTORY = 280,
    IDS_DISK_FULL = 290,
    IDS_KEY_LIST_TOO_LONG = 300,
    IDS_GROUP_NAME_OUTSIDE = 310,
    IDS_GROUP_NOT_WRITTEN = 320,
};

inline const QString errorCaption = QStringLiteral("Setzer++ Fehler");
inline const QString noticeCaption = QStringLiteral("Setzer++ Hinweis");

// The text of a message; empty for an unknown id.
QString LoadString(int id);
// Fills the first "%s" of a text.
QString FillText(const QString& text, const QString& argument);

// The error box: text id (its "%s" filled with argument), the title
// "Setzer++ Fehler", the stop icon, OK and the stop beep; owned by the main
// window once it exists.
void ShowErrorMessage(int id, const QString& argument = QString());
// An error box with a text of its own; silent boxes make no beep.
void ShowErrorText(const QString& caption, const QString& text, bool silent);
