#pragma once
#include <QString>

// The built-in Italian message texts "0001".."0064", used when no language
// file is active or the active one lacks the key. "" for an unknown id.
QString TestoPredefinito(const QString& id);
