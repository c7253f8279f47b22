/*
 * Shows the scale's live state as a coloured label. New readings, status changes and language
 * changes all lead to mostrar, which asks the connection for its current reading and rebuilds
 * text, size and colour together, so no signal data is kept.
 */
#include "scale/peso_balanca.h"

#include "db/regional.h"
#include "framework/language.h"

namespace karvo::scale {

TPesoBalanca::TPesoBalanca(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblPesoBalanca"));
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(220);
    setMargin(6);
    QFont f = font();
    f.setPointSize(26);
    f.setBold(true);
    f.setStyleHint(QFont::Monospace);
    setFont(f);
    // The reasons shown are words of the active language.
    connect(&ui::LanguageDispatcher::instance(), &ui::LanguageDispatcher::languageChanged, this, [this] { mostrar(); });
    mostrar();
}

void TPesoBalanca::acompanhar(ScaleConnection* conexao)
{
    // The former connection is cut first, so its signals no longer refresh this label. Passing
    // null stops following and shows the no-scale text.
    if (m_conexao)
        m_conexao->disconnect(this);
    m_conexao = conexao;
    if (conexao) {
        connect(conexao, &ScaleConnection::readingArrived, this, [this] { mostrar(); });
        connect(conexao, &ScaleConnection::statusChanged, this, [this] { mostrar(); });
    }
    mostrar();
}

void TPesoBalanca::mostrar()
{
    // No reading and an overloaded one are handled before the weight, which is formatted only when
    // it means something.
    const auto leitura = m_conexao ? m_conexao->current() : std::nullopt;
    QString texto;
    if (!leitura) {
        m_cor = Cor::Cinza;
        texto = m_conexao ? m_conexao->statusText() : textoSemBalanca();
    } else if (leitura->overload) {
        m_cor = Cor::Cinza;
        texto = tr("sobrecarga");
    } else {
        m_cor = leitura->stable ? Cor::Verde : Cor::Ambar;
        texto = regional::formatWeight(leitura->weight) + QStringLiteral(" kg");
    }
    // The reasons are small text; a weight fills the box.
    QFont f = font();
    // Set on each refresh, since the label switches between 26 points for a weight and 12 for a
    // reason.
    f.setPointSize(leitura && !leitura->overload ? 26 : 12);
    setFont(f);
    setText(texto);
    // Indexed by Cor, so the order must stay grey, amber, green as in the enum.
    static const char* const estilos[] = {
        "background: #d9d9d9; color: #555555; border: 1px solid #9a9a9a; border-radius: 4px;",
        "background: #ffbf00; color: #3a2a00; border: 1px solid #b08400; border-radius: 4px;",
        "background: #1e8c2e; color: white; border: 1px solid #136020; border-radius: 4px;",
    };
    setStyleSheet(QString::fromLatin1(estilos[int(m_cor)]));
}

} // namespace karvo::scale
