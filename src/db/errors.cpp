#include "db/errors.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace karvo {

QString DbError::details() const
{
    QStringList lines;
    if (!m_operation.isEmpty())
        lines << QCoreApplication::translate("karvo::DbError", "Operação: ") + m_operation;
    if (!m_statement.isEmpty())
        lines << QCoreApplication::translate("karvo::DbError", "Instrução:") << m_statement.trimmed();
    // Values are bound, so a statement carries no password of its own; a connection string or a
    // role statement typed by hand still might, and this text ends up on the clipboard.
    static const QRegularExpression secret(QStringLiteral(R"((password|senha|pwd)(\s*=\s*|\s+)('[^']*'|"[^"]*"|\S+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = lines.join(QChar(u'\n'));
    text.replace(secret, QStringLiteral("\\1\\2****"));
    return text;
}

} // namespace karvo
