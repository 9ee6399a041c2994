#pragma once

// The demo's connection: a URL names the database, and the sample database is created from
// its script when the SQLite file is not there yet.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vd {

struct TVdDatabaseUrl {
    QString Driver; // QSQLITE, QPSQL, QMYSQL, QIBASE
    QString Host;
    int Port = -1;
    QString Database; // file path for SQLite and Firebird
    QString User;
    QString Password;
    QString Options; // the query part, as QtSql's connect options
};

// sqlite:PATH, postgresql://user[:password]@host[:port]/db (also postgres://),
// mariadb://... and mysql://..., firebird://user[:password]@host[:port]/path.fdb (the path
// as the server sees it, absolute). False with error set for anything else.
bool ParseDatabaseUrl(const QString& url, TVdDatabaseUrl& parsed, QString& error);

// Where the sample database lives when no --db is given.
QString DefaultSamplePath();

// The statements of a script: split at each ";" outside strings, quoted names and comments;
// comments and blank statements are dropped.
QStringList SplitSqlScript(const QString& script);

// Runs the statements in one transaction; false with error set (naming the statement) and
// nothing kept when one fails.
bool RunSqlScript(QSqlDatabase& db, const QString& script, QString& error);

// The sample business script embedded in the program.
QString SampleScript();
// The sample query the demo opens with.
QString SampleQuery();

// Opens the connection named connectionName: the URL's database, or the sample database
// (created from the script first when its file is missing; the same for a sqlite: URL whose
// file does not exist yet; created is then its path). False with error set when it cannot be
// opened.
bool OpenDemoDatabase(const QString& url, const QString& connectionName, QString& error,
                      QString* created = nullptr);

} // namespace vd
