// TF_PesquisaGlobal: the caller writes the whole statement, with a :WordSearch parameter in a
// LIKE condition when the dialog offers its search text. Title clicks rewrite the statement's own
// ORDER BY, alternating ascending and descending.

#include "framework/pesquisa_global.h"

#include "db/errors.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/pesquisa_util.h"
#include "framework/silang.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace karvo {

using namespace ui;
using namespace ui::pesquisa;

namespace {
// Has to match the parameter name in the caller's LIKE condition; the colon belongs to the
// statement only.
const QString kWordSearchParam = QStringLiteral("WordSearch");
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : LookupDialog(QStringLiteral("F_PesquisaGlobal"), parent)
{
    PanelPesquisa = new QWidget(this);
    PanelPesquisa->setObjectName(QStringLiteral("PanelPesquisa"));
    Label1 = new QLabel(PanelPesquisa);
    Label1->setObjectName(QStringLiteral("Label1"));
    siLang->caption(Label1, [] { return tr("Procurar:"); });
    Word_Search = new QLineEdit(PanelPesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Label1->setBuddy(Word_Search);
    B_Pesquisa = new QPushButton(PanelPesquisa);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    siLang->caption(B_Pesquisa, [] { return tr("&Pesquisar"); });

    GroupModo = new QGroupBox(PanelPesquisa);
    GroupModo->setObjectName(QStringLiteral("GroupModo"));
    siLang->caption(GroupModo, [] { return tr("Modo de Pesquisa:"); });
    RadioConteudo = new QRadioButton(GroupModo);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    siLang->caption(RadioConteudo, [] { return tr("Conteúdo"); });
    siLang->hint(RadioConteudo, [] { return tr("Considera o conteúdo do campo para executar a pesquisa"); });
    RadioIniciado = new QRadioButton(GroupModo);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    siLang->caption(RadioIniciado, [] { return tr("Iniciado por"); });
    siLang->hint(RadioIniciado, [] { return tr("Considera o início do campo para executar a pesquisa"); });
    RadioFinalizado = new QRadioButton(GroupModo);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    siLang->caption(RadioFinalizado, [] { return tr("Finalizado por"); });
    siLang->hint(RadioFinalizado, [] { return tr("Considera o final do campo para executar a pesquisa"); });
    // Only the starting mode: nothing here sets it again, so the mode the operator last picked
    // still applies at the next Open.
    RadioConteudo->setChecked(true);
    siLang->text(QStringLiteral("IDS_0"), [] { return tr("Erro no filtro!"); });

    auto* modes = new QHBoxLayout(GroupModo);
    modes->addWidget(RadioConteudo);
    modes->addWidget(RadioIniciado);
    modes->addWidget(RadioFinalizado);
    modes->addStretch(1);
    auto* line = new QHBoxLayout;
    line->addWidget(Label1);
    line->addWidget(Word_Search, 1);
    line->addWidget(B_Pesquisa);
    auto* panel = new QVBoxLayout(PanelPesquisa);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(line);
    panel->addWidget(GroupModo);
    // The cast relies on the base class having laid the dialog out in a QVBoxLayout; index 0 puts
    // the panel above what the layout already holds.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, PanelPesquisa);

    setTabOrder(Word_Search, B_Pesquisa);
    setTabOrder(B_Pesquisa, RadioConteudo);
    setTabOrder(RadioConteudo, RadioIniciado);
    setTabOrder(RadioIniciado, RadioFinalizado);
    setTabOrder(RadioFinalizado, DBGrid1);
    // The filter sits on the controls themselves because a key press reaches the focused widget
    // first; eventFilter can then turn Enter into a search before a button or QDialog acts on it.
    for (QWidget* w :
         {static_cast<QWidget*>(Word_Search), static_cast<QWidget*>(B_Pesquisa), static_cast<QWidget*>(RadioConteudo),
          static_cast<QWidget*>(RadioIniciado), static_cast<QWidget*>(RadioFinalizado)})
        w->installEventFilter(this);
    connect(B_Pesquisa, &QPushButton::clicked, this, guarded([this] { B_PesquisaClick(); }));
}

// Builds the LIKE pattern from the trimmed, upper-cased text and the chosen mode. For "abc",
// RadioIniciado gives "ABC%", RadioFinalizado "%ABC" and otherwise "%ABC%". With no text the
// result is "%" or "%%", which matches any text that is not null.
QString TF_PesquisaGlobal::pattern() const
{
    const QString text = asciiUpper(trimBlanks(Word_Search->text()));
    if (RadioIniciado->isChecked())
        return text + QStringLiteral("%");
    if (RadioFinalizado->isChecked())
        return QStringLiteral("%") + text;
    return QStringLiteral("%") + text + QStringLiteral("%");
}

Value TF_PesquisaGlobal::Open()
{
    Query& q = ensureQuery();
    // Runs after the return value has been computed, so the chosen row can still be read below; it
    // closes the query on acceptance, cancel and exception alike.
    ScopeExit closeAtEnd([&q] { q.close(); });
    // Cleared before pattern() is called, so text typed in an earlier opening does not narrow the
    // first list.
    Word_Search->clear();
    PanelPesquisa->setVisible(WordSearch);
    B_Pesquisa->setEnabled(WordSearch);
    runGuarded([&] {
        if (WordSearch)
            q.bindText(kWordSearchParam, pattern());
        q.close();
        openList(false);
    });
    // On cancel Results stays untouched, and GetResults goes on answering from the row accepted
    // before.
    if (exec() != QDialog::Accepted)
        return Value::null();
    // Copied while the query is still open. Accepting an empty list stores one Null per column,
    // since currentValue has no row to read.
    QVector<Value> row;
    for (int i = 0; i < q.fieldCount(); ++i)
        row.append(currentValue(i));
    Results = row;
    return currentValue(ResultField - 1);
}

Value TF_PesquisaGlobal::GetResults(int index) const
{
    // With three columns, 1 to 3 are answered while 0 and 4 give Null. Before the first acceptance
    // Results is empty and no index is in range.
    if (index < 1 || index > Results.size())
        return Value::null();
    return Results.at(index - 1);
}

// Binds the new pattern and reopens the statement as it stands, so an order chosen by a title
// click stays in force. The shortcut is off: a single match is listed and waits for the operator.
void TF_PesquisaGlobal::B_PesquisaClick()
{
    Query* q = query();
    if (!WordSearch || !q)
        return;
    q->bindText(kWordSearchParam, pattern());
    q->close();
    openList(false);
}

void TF_PesquisaGlobal::showEvent(QShowEvent* e)
{
    LookupDialog::showEvent(e);
    // Decided at each showing, because the panel is visible for one caller and hidden for another,
    // and a hidden field cannot take the focus.
    if (WordSearch)
        Word_Search->setFocus(Qt::OtherFocusReason);
    else
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* e)
{
    // F3 and Esc belong to the list (see gridKey); elsewhere they do nothing.
    if ((e->key() == Qt::Key_F3 || e->key() == Qt::Key_Escape) && e->modifiers() == Qt::NoModifier) {
        // Accepting the event ends it here; QDialog's own handling would reject the dialog on Esc.
        e->accept();
        return;
    }
    LookupDialog::keyPressEvent(e);
}

bool TF_PesquisaGlobal::gridKey(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F3) {
        runGuarded([this] { B_PesquisaClick(); });
        return true;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        B_CancelaClick();
        return true;
    }
    return LookupDialog::gridKey(e);
}

bool TF_PesquisaGlobal::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the list is left to the base class, which accepts the row. Pressing Enter twice
    // from the search text therefore searches first and then takes the current row.
    if (event->type() == QEvent::KeyPress && watched != DBGrid1 && isEnter(static_cast<QKeyEvent*>(event))) {
        runGuarded([this] { B_PesquisaClick(); });
        DBGrid1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return LookupDialog::eventFilter(watched, event);
}

// Takes the statement apart at the first "where" and the first "order by", in any letter case, and
// puts it together with a new order. "select A from T where B = 1 order by A" splits into the head
// "select A from T " and the condition "B = 1 "; the old order is dropped.
void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    Query* q = query();
    if (!q || column < 0 || column >= q->fieldCount())
        return;
    WaitCursor wait;
    const QString field = sql::quotedIdentifier(q->field(column).name);
    const QStringList oldLines = q->sql();
    const QString old = q->text();
    const auto withoutFinalBreak = [](QString s) {
        if (s.endsWith(QChar(u'\n')))
            s.chop(1);
        return s;
    };

    const int where = old.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const int order = old.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    QString head;
    QString condition;
    if (where >= 0) {
        head = old.left(where);
        const int from = where + int(qstrlen("where "));
        // An "order by" after the "where" ends the condition; otherwise the condition runs to the
        // end of the statement.
        condition = order > where ? old.mid(from, order - from) : withoutFinalBreak(old.mid(from));
    } else if (order >= 0) {
        head = old.left(order);
    } else {
        head = withoutFinalBreak(old);
    }
    // The SQL comment identifies an order written by this method. A caller's own ORDER BY, or one
    // on another column, does not match, so the first click on a title sorts ascending, the second
    // descending and the third ascending again.
    const bool wasAscending
        = old.contains(QStringLiteral(" order by ") + field + QStringLiteral(" ASC /* ORDER ASC */"));
    QString text = head;
    if (!condition.trimmed().isEmpty())
        text += QStringLiteral(" where ") + condition.trimmed();
    text += QStringLiteral(" order by ") + field
        + (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));

    // The statement's parameters (WordSearch and the caller's own) survive the new text.
    const ParamList params = q->params();
    q->setSql(text);
    q->params() = params;
    // If the rewritten statement cannot be opened, the operator is told and the old lines and
    // parameters are put back and opened again. Abort has its own handler so that it passes on
    // without the message or the restoring.
    try {
        q->close();
        openList(false);
    } catch (const Abort&) {
        throw;
    } catch (...) {
        ui::showMessage(ui::MessageKind::Error, siLang->text(QStringLiteral("IDS_0")), ui::Buttons::Ok, this);
        q->setSql(oldLines);
        q->params() = params;
        q->close();
        openList(false);
    }
}

} // namespace karvo
