// The program's string table; a missing id is an empty text.
#pragma once

#include <QString>

QString LoadStr(int id);
