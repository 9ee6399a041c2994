#include "VdDemoOptions.h"

#include <QRegularExpression>

namespace vd {

namespace {

const QStringList Dialects{QStringLiteral("generic"), QStringLiteral("interbase"),
                           QStringLiteral("firebird"), QStringLiteral("mysql")};
const QStringList Pages{QStringLiteral("criteria"), QStringLiteral("selection"),
                        QStringLiteral("grouping"), QStringLiteral("sorting")};

bool ParseSize(const QString& text, QSize& size)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return true;
}

// Applies one option that takes a value; false with error set when the value is bad.
bool ApplyValue(const QString& option, const QString& value, TVdDemoOptions& options,
                QString& error)
{
    if (option == QLatin1String("--db")) {
        options.Database = value;
    } else if (option == QLatin1String("--dialect")) {
        if (!Dialects.contains(value)) {
            error = QStringLiteral("unknown dialect '%1' (generic, interbase, firebird, mysql)")
                        .arg(value);
            return false;
        }
        options.Dialect = value;
    } else if (option == QLatin1String("--sql")) {
        options.SqlFile = value;
    } else if (option == QLatin1String("--screenshot")) {
        options.Screenshot = value;
    } else if (option == QLatin1String("--size")) {
        if (!ParseSize(value, options.Size)) {
            error = QStringLiteral("--size wants WIDTHxHEIGHT, not '%1'").arg(value);
            return false;
        }
    } else if (option == QLatin1String("--page")) {
        options.Page = int(Pages.indexOf(value));
        if (options.Page < 0) {
            error = QStringLiteral("unknown page '%1' (criteria, selection, grouping, sorting)")
                        .arg(value);
            return false;
        }
    }
    return true;
}

} // namespace

bool ParseDemoOptions(const QStringList& args, TVdDemoOptions& options, QString& error)
{
    static const QStringList valued{QStringLiteral("--db"),   QStringLiteral("--dialect"),
                                    QStringLiteral("--sql"),  QStringLiteral("--screenshot"),
                                    QStringLiteral("--size"), QStringLiteral("--page")};
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString option = args[i];
        QString value;
        bool hasValue = false;
        // --db=URL reads like --db URL.
        if (const qsizetype eq = option.indexOf(QLatin1Char('='));
            option.startsWith(QLatin1String("--")) && eq > 0) {
            value = option.mid(eq + 1);
            option = option.left(eq);
            hasValue = true;
        }
        if (option == QLatin1String("--print-sql") && !hasValue) {
            options.PrintSql = true;
        } else if ((option == QLatin1String("--help") || option == QLatin1String("-h")) &&
                   !hasValue) {
            options.Help = true;
        } else if (valued.contains(option)) {
            if (!hasValue) {
                if (i + 1 >= args.size()) {
                    error = QStringLiteral("%1 needs a value").arg(option);
                    return false;
                }
                value = args[++i];
            }
            if (!ApplyValue(option, value, options, error))
                return false;
        } else {
            error = QStringLiteral("unknown option '%1'").arg(args[i]);
            return false;
        }
    }
    return true;
}

QString DemoUsage()
{
    return QStringLiteral(
        "usage: vandor-demo [--db URL] [--dialect generic|interbase|firebird|mysql] [--sql FILE]\n"
        "                   [--print-sql] [--screenshot PNG] [--size WxH]\n"
        "                   [--page criteria|selection|grouping|sorting]\n"
        "\n"
        "  --db URL        sqlite:PATH, postgresql://user[:password]@host[:port]/db,\n"
        "                  mariadb://... or mysql://..., "
        "firebird://user[:password]@host[:port]/path.fdb\n"
        "                  (default: the sample database, created at first run)\n"
        "  --dialect D     the builder's SQL dialect (default: the connection's)\n"
        "  --sql FILE      load this statement instead of the sample query\n"
        "  --print-sql     load FILE through the builder, print its SQL and exit\n"
        "  --screenshot P  render the window to the PNG file P and exit\n"
        "  --size WxH      window size (default 1280x800)\n"
        "  --page NAME     the builder's page to show\n");
}

} // namespace vd
