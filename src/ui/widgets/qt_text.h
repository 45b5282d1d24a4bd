#pragma once
// The one edge between the core's CP1252 texts and Qt's QString: everything a widget
// shows or reads passes through these two.
#include <QString>
#include <string>

QString ToQString(const std::string& cp1252);
// A character that CP1252 lacks, typed or pasted, becomes '?'.
std::string FromQString(const QString& text);
