#pragma once
// Demo data that makes every screen worth opening: companies, lots scheduled for today, reference
// tables, weight classes, cold store, a registered workstation and import layouts.

#include "db/database.h"

#include <QDate>
#include <QString>

namespace karvo::server {

struct DemoOptions {
    QDate slaughterDate; // the day the demo lots are scheduled for (default: today)
    QString workstation; // name registered in the scale parameters (default: this computer)
    QString rolePasswordHash; // stored hash of the installation's role password (may be empty)
};

// True when the database already holds demo (or any) companies.
bool hasData(Database& db);
void seedDemo(Database& db, const DemoOptions& options);
// Points the scale parameters of a workstation (this computer when empty), in every company, at
// a port and frame format (the host's scale simulator).
void pointDemoScaleAt(Database& db, const QString& workstation, const QString& port, const QString& format);
// Writes the sample weighing files that match the demo layouts into a folder; returns their paths.
QStringList writeSampleFiles(Database& db, const QString& folder, const QDate& slaughterDate);

} // namespace karvo::server
