// Draws the module's windows offscreen on a fresh demo database and saves each one as a PNG, so
// that the documentation's pictures and a visual check of every window come from the real code.

#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/language.h"
#include "framework/numedit.h"
#include "framework/pesquisa_global.h"
#include "generation/carcaca_pesagem_gerar.h"
#include "import/carcaca_pesagem_configurar.h"
#include "import/carcaca_pesagem_importar.h"
#include "print/etiqueta_meia_carcaca_impressao.h"
#include "print/romaneio_abate_relatorio.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "rules/romaneio_abate.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"
#include "session/conexao.h"
#include "session/datamodule.h"
#include "session/erro.h"
#include "plugin/library.h"
#include "rules/scale_frames.h"
#include "scale/peso_balanca.h"
#include "scale/scale_connection.h"
#include "weighing/carcaca_pesagem.h"
#include "weighing/carcaca_pesagem_detalhe.h"
#include "weighing/lote_abate_mortos.h"
#include "weighing/pesagem_fria.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace karvo;

namespace {

// One stream over stdout, built on the first call and shared by save and the PDF step. Each path
// line ends in Qt::endl, which flushes it, so a caller can follow the run picture by picture.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// "-es" or "-en" after each picture's name under languages 2 and 3, so that one folder can hold
// the windows in every language.
QString& languageSuffix()
{
    // Empty until main assigns it through the returned reference, which has to happen before the
    // first save: every picture and PDF name reads it at the moment it is built.
    static QString suffix;
    return suffix;
}

// Shows the widget and lets the pending events run first, so that layout and late updates are done
// before the grab. The name comes without extension. A path is printed only when its file was
// written; a failed write prints nothing and the run goes on.
void save(QWidget* w, const QString& dir, const QString& name)
{
    w->show();
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(name + languageSuffix() + QStringLiteral(".png"));
    if (w->grab().save(path))
        out() << path << Qt::endl;
}

// Grabs the next modal window to appear, then closes it.
void grabModal(const QString& dir, const QString& name)
{
    // Has to be called before the call that opens the window, because that call blocks: the timer
    // then fires inside the window's own event loop. It fires once, so if nothing modal is up
    // after 300 ms there is no picture and nothing is closed. The strings are captured by copy,
    // since this function has returned by then.
    QTimer::singleShot(300, [dir, name] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            save(m, dir, name);
            m->close();
        }
    });
}

} // namespace

// Prepares the demo database, then walks a single weighing screen through its states in a fixed
// sequence, opening the other windows from it. Each block relies on the lot and company the one
// before left selected: lot 1002, then 1005 and back to 1002, then 1001 for the import and 1003
// for the generation. A block that is moved or added must leave the screen as the next one expects
// it.
int main(int argc, char** argv)
{
    // Has to come before QApplication, whose constructor picks the platform plugin. A value
    // already in the environment wins, so the windows can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCommandLineParser p;
    p.addHelpOption();
    QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Pasta das imagens."), QStringLiteral("pasta"),
                              QStringLiteral("."));
    QCommandLineOption langOpt(QStringLiteral("language"), QStringLiteral("Idioma 1, 2 ou 3."), QStringLiteral("n"),
                               QStringLiteral("1"));
    p.addOptions({outOpt, langOpt});
    p.process(app);
    const QString dir = p.value(outOpt);
    QDir().mkpath(dir);

    // Holds the SQLite files and deletes them when main returns. Declared outside the try, it
    // outlives the windows and, on a normal run, the closing of the connection.
    QTemporaryDir data;
    server::ConnectionSpec spec;
    spec.sqliteFolder = data.path();
    const QString conn = QStringLiteral("KarvoRender");
    try {
        server::openConnection(spec, conn);
        {
            // Takes up the opened connection for the preparation only and gives it back before the
            // block ends, since the library and the final close use the same connection name.
            Database host(QStringLiteral("host"));
            host.adoptHandle(conn);
            server::migrate(host);
            server::DemoOptions o;
            // The screen starts on the server's current date and NumEdit1Exit refuses a lot of any
            // other date, so the demo lots opened without touching the date field must be today's.
            o.slaughterDate = QDate::currentDate();
            server::seedDemo(host, o);
            // The session's user, company and rights are set before the screen exists, because
            // FormShow reads the current company to choose the entry of its company list.
            server::setUser(host, QStringLiteral("OPERADOR"));
            server::setEmpresa(host, 1);
            server::setScreenRights(host, Value(0.0), Value(0.0), Value(0.0));
            host.releaseHandle();
        }
        library::load();
        library::dbSync(conn);
        // Set before any window is built, so that their texts come out in this language. The
        // suffix follows the language the dispatcher reports as active, not the option's text;
        // anything but 2 or 3 gives plain names.
        ui::LanguageDispatcher::instance().setActiveLanguage(p.value(langOpt).toInt());
        const int language = ui::LanguageDispatcher::instance().activeLanguage();
        languageSuffix() = language == 2 ? QStringLiteral("-es") : language == 3 ? QStringLiteral("-en") : QString();
        Database& db = dataBase();

        TF_CarcacaPesagem screen(db);
        screen.show();
        QApplication::processEvents();
        // The lot is entered as an operator would do it: the number is typed and the focus moves
        // on to the list. The later blocks call NumEdit1Exit themselves instead.
        screen.NumEdit1->setFocus();
        screen.NumEdit1->setValue(1002);
        screen.DBGrid1->setFocus();
        QApplication::processEvents();
        screen.DBGrid1->resizeColumnsToContents();
        save(&screen, dir, QStringLiteral("carcaca-pesagem"));
        {
            // The status line while the database's files cannot be reached (told as the screen is
            // told of it); the connection is there again at once.
            auto& conexao = session::ConnectionKeeper::of(db);
            // The database is not PostgreSQL, so conexaoMudou chooses the text about the files
            // rather than the one about the server.
            conexao.notice(EngineFault::Io);
            QApplication::processEvents();
            save(&screen, dir, QStringLiteral("carcaca-pesagem-sem-conexao"));
            conexao.tryNow();
            QApplication::processEvents();
            // Otherwise the notice of the restored access, which stays for five seconds, could
            // show in the next pictures.
            screen.lblConexao->hide(); // the screen hides it after a few seconds
        }
        {
            // The same screen reading a scale: an indicator on a loopback port, settled at 245,50 kg.
            QTcpServer indicador;
            // Port 0 lets the system pick a free port, which serverPort() then tells, so the run
            // does not depend on a fixed port being free.
            indicador.listen(QHostAddress::LocalHost, 0);
            server::pointDemoScaleAt(db, QString(), QStringLiteral("tcp:127.0.0.1:%1").arg(indicador.serverPort()),
                                     QStringLiteral("ascii"));
            // The screen reads its scale settings only here, so each change of them is followed by
            // this call; a changed port makes iniciarBalanca start the reader anew.
            screen.Verifica_Parametros();
            QTcpSocket* linha = nullptr;
            rules::ScaleReading r;
            r.weight = 245.5;
            r.stable = true;
            const QByteArray quadro = rules::AsciiFrameParser().encode(r);
            // Both ends of the line live in this thread, so neither may block for long: each pass
            // waits up to 10 ms for the connection, sends one frame and lets the screen read it.
            // The frame is repeated until the display turns green. The 500 passes bound the wait
            // to roughly ten seconds, after which the picture is taken as it stands.
            for (int i = 0; i < 500 && screen.lblPesoBalanca->cor() != scale::TPesoBalanca::Cor::Verde; ++i) {
                if (!linha && indicador.waitForNewConnection(10))
                    linha = indicador.nextPendingConnection();
                if (linha)
                    linha->write(quadro);
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            save(&screen, dir, QStringLiteral("carcaca-pesagem-balanca"));
            server::pointDemoScaleAt(db, QString(), QStringLiteral("COM1"), QString());
            screen.Verifica_Parametros();
            // Deleted once the screen has been pointed elsewhere. The pointer must go back to
            // null, or the loop below would never accept the cold-store window's new connection.
            delete linha;
            linha = nullptr;

            // The cold store after three scans of lot 1005's labels, each half weighed by the
            // scale as it settles.
            screen.balanca()->stop();
            // The weighing screen is not told of this change, so the next connection to the port
            // comes from the cold-store window.
            server::pointDemoScaleAt(db, QString(), QStringLiteral("tcp:127.0.0.1:%1").arg(indicador.serverPort()),
                                     QStringLiteral("ascii"));
            TF_PesagemFria fria(db);
            fria.show();
            const struct {
                // The half's number, the hot weight printed on its label and the cold weight the
                // scale shows. The three halves lose 2.80, 2.90 and 3.10 kg, 8.80 kg together.
                double numero, quente, frio;
            } meias[] = {{1, 128.40, 125.60}, {2, 127.60, 124.70}, {3, 140.20, 137.10}};
            for (const auto& m : meias) {
                r.weight = m.frio;
                const QByteArray agora = rules::AsciiFrameParser().encode(r);
                for (int i = 0; i < 500; ++i) {
                    if (!linha && indicador.waitForNewConnection(10))
                        linha = indicador.nextPendingConnection();
                    if (linha)
                        linha->write(agora);
                    QApplication::processEvents(QEventLoop::AllEvents, 10);
                    // The label may be scanned only when the scale shows this half's weight, not
                    // the previous one: on the second half the reading is still 125.60 against
                    // 124.70, 0.90 apart, so the loop goes on. The tolerance is half of the second
                    // decimal, enough for rounding.
                    const auto lida = fria.balanca()->current();
                    if (lida && lida->stable && std::abs(lida->weight - m.frio) < 0.005)
                        break;
                }
                // The label is built by the same rules that print it, then entered as a scanner
                // would, text followed by Return. Its date is the lot's, two days back, and its
                // lot field is 1, not the 1005 by which the weighing screen opens the lot.
                rules::EtiquetaMeiaCarcaca e;
                e.codigoEmpresa = 1;
                e.dataAbate = QDate::currentDate().addDays(-2);
                e.lote = 1;
                e.numero = m.numero;
                e.peso = m.quente;
                fria.edLeitura->setText(rules::elementoGs1(e));
                fria.edLeituraReturn();
                QApplication::processEvents();
            }
            save(&fria, dir, QStringLiteral("pesagem-fria"));
            fria.close();
            // The second socket needs no delete: it is a child of indicador, which removes it at
            // the end of the block.
            server::pointDemoScaleAt(db, QString(), QStringLiteral("COM1"), QString());
            screen.Verifica_Parametros();

            // Lot 1005 on the weighing screen, its shrink beside the totals; then today's lot again.
            const auto lote = [&](const QDate& dia, double numero) {
                // The date goes in before the number, because NumEdit1Exit compares the two: lot
                // 1005 under today's date would bring a warning, set the number back to 0 and
                // throw Abort.
                screen.edtDataAbate->setDate(dia);
                screen.NumEdit1->setFocus();
                screen.NumEdit1->setValue(numero);
                screen.NumEdit1Exit();
                QApplication::processEvents();
            };
            lote(QDate::currentDate().addDays(-2), 1005);
            screen.DBGrid1->resizeColumnsToContents();
            save(&screen, dir, QStringLiteral("carcaca-pesagem-quebra"));
            lote(QDate::currentDate(), 1002);
        }

        grabModal(dir, QStringLiteral("pesquisa-lotes"));
        screen.SpeedButton1Click();

        {
            TF_CarcacaPesagemDetalhe detalhe(db, screen.MainTable, screen.empresaSelecionada(), &screen);
            grabModal(dir, QStringLiteral("carcaca-detalhe"));
            detalhe.ConsultaRegistro(screen.MainTable);
        }
        {
            TF_LoteAbateQuantidadeMortos mortos(db, &screen);
            mortos.abrirLote(1002);
            grabModal(dir, QStringLiteral("animais-mortos"));
            mortos.AlteraRegistro(mortos.MainTable);
        }
        {
            // The layout of the selected company, one picture per tab.
            TF_CarcacaPesagemConfigurar configurar(db, screen.Q_ImportacaoCarcaca, &screen);
            // grabModal takes one picture and closes, while this window needs one per tab, hence a
            // timer of its own. The reference to configurar holds because the timer fires while
            // Configurar() is running. The names are indexed by page, so tabs must have one entry
            // per page, in page order.
            QTimer::singleShot(300, [&configurar, dir] {
                const char* const tabs[]
                    = {"configurar-valores-padrao", "configurar-campos", "configurar-reclassificacao"};
                for (int i = 0; i < configurar.PageControl1->count(); ++i) {
                    configurar.PageControl1->setCurrentIndex(i);
                    save(&configurar, dir, QLatin1String(tabs[i]));
                }
                // The edit is dropped before closing, so that taking pictures does not change the
                // stored layout.
                configurar.MainTable->cancel();
                configurar.close();
            });
            configurar.Configurar();
        }
        {
            // The fixed-width layout of the second company: the positions under their band.
            const int empresa = screen.DBLookupComboBox1->currentIndex();
            screen.DBLookupComboBox1->setCurrentIndex(empresa == 0 ? 1 : 0);
            screen.DBLookupComboBox1CloseUp();
            TF_CarcacaPesagemConfigurar configurar(db, screen.Q_ImportacaoCarcaca, &screen);
            QTimer::singleShot(300, [&configurar, dir] {
                configurar.PageControl1->setCurrentWidget(configurar.tsCampos);
                save(&configurar, dir, QStringLiteral("configurar-campos-fixo"));
                configurar.MainTable->cancel();
                configurar.close();
            });
            configurar.Configurar();
            screen.DBLookupComboBox1->setCurrentIndex(empresa);
            screen.DBLookupComboBox1CloseUp();
        }
        {
            // The import dialog on lot 1001 with the demo's delimited file previewed.
            screen.NumEdit1->setValue(1001);
            screen.NumEdit1Exit();
            QApplication::processEvents();
            // Declared before the dialog, so the sample files still exist for as long as the
            // dialog may read them.
            QTemporaryDir amostras;
            const QStringList arquivos = server::writeSampleFiles(db, amostras.path(), QDate::currentDate());
            TF_CarcacaPesagemImportarArquivo importar(screen);
            // Opened with show() rather than exec(), so control comes straight back and the steps
            // below can drive the window without a timer.
            importar.show();
            QApplication::processEvents();
            importar.ed_Arquivo->setText(arquivos.constFirst());
            importar.atualizarPrevia();
            save(&importar, dir, QStringLiteral("importar-arquivo"));
            importar.close();
        }
        {
            // The generation dialog on lot 1003 after its 25 weighings were made, and the list
            // they fill.
            screen.NumEdit1->setValue(1003);
            screen.NumEdit1Exit();
            QApplication::processEvents();
            TF_CarcacaPesagemGerar gerar(screen);
            gerar.show();
            QApplication::processEvents();
            // Gender BOI, 25 heads, home market, typification 2, first quality, rail 01.
            const struct {
                TNumEdit* campo;
                double valor;
                void (TF_CarcacaPesagemGerar::*saida)();
            } campos[] = {
                {gerar.NumEdit2, 1, &TF_CarcacaPesagemGerar::NumEdit2Exit},
                {gerar.NumEdit3, 25, &TF_CarcacaPesagemGerar::NumEdit3Exit},
                {gerar.NumEdit4, 1, &TF_CarcacaPesagemGerar::NumEdit4Exit},
                {gerar.NumEdit6, 2, &TF_CarcacaPesagemGerar::NumEdit6Exit},
                {gerar.NumEdit5, 1, &TF_CarcacaPesagemGerar::NumEdit5Exit},
                {gerar.NumEdit7, 1, &TF_CarcacaPesagemGerar::NumEdit7Exit},
            };
            // Setting a value from code does not leave the field, so each field's exit handler is
            // called by hand, in the order of the table.
            for (const auto& c : campos) {
                c.campo->setValue(c.valor);
                (gerar.*c.saida)();
            }
            gerar.SpeedButton6Click();
            QApplication::processEvents();
            save(&gerar, dir, QStringLiteral("carcaca-gerar"));
            gerar.close();
            screen.DBGrid1->resizeColumnsToContents();
            save(&screen, dir, QStringLiteral("carcaca-pesagem-gerada"));
        }
        {
            // The printed outputs of lot 1002: the report's first page, the page of its
            // weight-class chart and the first label, written as PDF and turned into pictures by
            // poppler's pdftoppm.
            const QString romaneio
                = QDir(dir).filePath(QStringLiteral("romaneio-abate") + languageSuffix() + QStringLiteral(".pdf"));
            // The lot is read from the database by its number, so it does not matter that the
            // screen shows lot 1003 by now.
            ui::TF_RomaneioAbate rel(db);
            rel.carregar(1002);
            rel.SalvaPdf(romaneio);
            const QString etiquetas = QDir(dir).filePath(QStringLiteral("etiqueta-meia-carcaca") + languageSuffix()
                                                         + QStringLiteral(".pdf"));
            ui::salvaEtiquetasPdf(etiquetas, rules::etiquetasDoLote(rules::RomaneioAbate::ler(db, 1002)),
                                  QSizeF(100, 60));
            struct Pagina {
                QString pdf;
                int pagina;
                QString png;
            };
            // The PDF paths already carry the language suffix; the picture names get theirs in the
            // loop below.
            QVector<Pagina> paginas = {{romaneio, 1, QStringLiteral("romaneio-abate")},
                                       {etiquetas, 1, QStringLiteral("etiqueta-meia-carcaca")}};
            // The chart's page, unless it is the first page already drawn.
            if (rel.paginaGrafico() > 1)
                paginas.append({romaneio, rel.paginaGrafico(), QStringLiteral("romaneio-abate-grafico")});
            for (const auto& imagem : paginas) {
                const QString base = QDir(dir).filePath(imagem.png + languageSuffix());
                const QString pagina = QString::number(imagem.pagina);
                QProcess conv;
                // The same page as first and last converts just that one, and -singlefile keeps a
                // page number out of the name, so the result is base plus ".png", as save would
                // name it. The arguments go as a list, so paths with spaces need no quoting.
                conv.start(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"), QStringLiteral("-f"),
                            pagina, QStringLiteral("-l"), pagina, QStringLiteral("-singlefile"), imagem.pdf, base});
                // If pdftoppm is not installed, fails or takes over 30 seconds, this picture is
                // skipped without a path line; the PDF stays and the run goes on.
                if (conv.waitForFinished(30000) && conv.exitCode() == 0)
                    out() << base << ".png" << Qt::endl;
            }
        }
        grabModal(dir, QStringLiteral("filtro"));
        screen.B_FiltroClick();

        F_Erro->Memo1->setPlainText(QStringLiteral("Já existe um registro com a mesma chave em QUALIDADE_CARCACA."));
        grabModal(dir, QStringLiteral("erro"));
        F_Erro->exec();
        // The same error with its technical details opened.
        F_Erro->MemoDetalhes->setPlainText(
            DbError(QString(),
                    QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO)\n"
                                   "VALUES (:ID_QUALIDADE_CARCACA, :DESCRICAO)"),
                    QStringLiteral("Execução de Q_Qualidade"))
                .details());
        F_Erro->bDetalhes->show();
        F_Erro->bDetalhes->setChecked(true);
        // setChecked does not emit clicked(), so the handler that opens the details is called
        // directly.
        F_Erro->bDetalhesClick();
        grabModal(dir, QStringLiteral("erro-detalhes"));
        F_Erro->exec();
        screen.close();
    } catch (const std::exception& e) {
        // An exception from any step ends the run here with exit code 1; the pictures saved before
        // it stay in the folder.
        QTextStream(stderr) << "Erro: " << QString::fromLocal8Bit(e.what()) << Qt::endl;
        return 1;
    }
    // The screen and its dialogs were destroyed with the try block, so nothing uses the database
    // any more when the library is shut down and then the connection closed.
    library::libExit();
    server::closeConnection(conn);
    return 0;
}
