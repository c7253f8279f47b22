#pragma once
// A year of slaughter for the benchmarks: the demo database, and before it 365 days of eight lots
// each (five of company 1, three of company 2), every lot with its purchase, receipt, schedule
// and about 103 weighings, classified, with both halves addressed in the cold store as the
// address rules allow (chambers opened and released day by day, room for the day in each chamber,
// every address within its positions), shipped (written off) a few days after slaughter. The year
// is added after the demo analysed its tiny tables, and never analysed: a site's database ages so.

#include "db/database.h"

#include <QDate>

namespace karvo::bench {

// Bumped whenever what the generator writes changes, so a cached year is made again.
constexpr int kVersaoGerador = 2;

struct AnoGerado {
    int lotes = 0;
    int pesagens = 0;
    double segundos = 0;
};

// Fills an empty database (schema made here) whose "today" is hoje.
AnoGerado gerarAnoDeAbate(Database& db, const QDate& hoje);

} // namespace karvo::bench
