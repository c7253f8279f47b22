/*
 * Loads one slaughter lot into a RomaneioAbate and derives its totals and averages. The reads in
 * ler depend on their order: the header supplies the company that the class query filters by, the
 * class query fills porClasse and a map from class id to position, and the animal query uses that
 * map to count each carcass into its class, besides its gender and destination. Cold weights are
 * then matched to the animals by weighing id. Totals are summed from animais at each call, so no
 * stored sum can go stale. localizarLote stands apart and only checks a lot against a company and
 * a day.
 */
#include "rules/romaneio_abate.h"

#include "db/errors.h"
#include "db/query.h"
#include "server/routines.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace karvo::rules {

namespace {

// An empty column gives a null QDateTime. The date taken from it in the header is then null as
// well.
QDateTime dataHora(const Value& v)
{
    return v.isEmpty() ? QDateTime() : v.toDateTime();
}

// Adds an animal to the group of that description, the group made at its first animal.
void somar(QVector<GrupoRomaneio>& grupos, QHash<QString, int>& indice, const QString& descricao, double peso)
{
    // The map holds positions rather than pointers, because appending to the vector may move its
    // elements. Groups stay in the order in which their first animals came.
    auto it = indice.constFind(descricao);
    int i;
    if (it == indice.constEnd()) {
        // The size before the append is the position of the new group: with two groups present,
        // the third gets 2.
        i = int(grupos.size());
        indice.insert(descricao, i);
        grupos.append(GrupoRomaneio{descricao, 0, 0});
    } else {
        i = it.value();
    }
    grupos[i].cabecas += 1;
    grupos[i].peso += peso;
}

// The purchase order is an inner join, so a lot without its order row counts as not found. Company
// and owner are left joins: when they are absent the lot is still read and only their texts stay
// blank.
void lerCabecalho(Database& db, RomaneioAbate& r)
{
    Query q(db);
    q.setSql(QStringList{
        QStringLiteral("SELECT L.SEQUENCIA, L.DATA, L.DATA_INICIO, L.DATA_FIM, L.DATA_ENCERRAMENTO,"),
        QStringLiteral("       COALESCE(L.QTDE_MORTOS_VIAGEM, 0) MORTOS_VIAGEM, COALESCE(L.QTDE_MORTOS_SEQUESTRO, 0) "
                       "MORTOS_SEQUESTRO,"),
        QStringLiteral(
            "       O.ID_ORDEM_COMPRA_GADO, O.CODIGO_EMPRESA, E.RAZAO_SOCIAL, O.ID_ENTIDADE_PROPRIETARIO, EN.NOME,"),
        QStringLiteral("       %1 RECEBIDAS")
            .arg(server::sqlSomaEspecieGado(QStringLiteral("L.ID_ORDEM_COMPRA_GADO"),
                                            QStringLiteral("L.ID_LOTE_ABATE"))),
        QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA"),
        QStringLiteral("  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"),
        QStringLiteral(" WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
    });
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), r.idLoteAbate);
    q.open();
    // This has to come before any column is read, since the rest of the function assumes one
    // current row.
    if (q.isEmpty())
        throw Error(QCoreApplication::translate("karvo::rules::RomaneioAbate", "Lote não encontrado"));
    r.lote = q.value(QStringLiteral("SEQUENCIA")).toNumber();
    r.data = dataHora(q.value(QStringLiteral("DATA"))).date();
    r.inicio = dataHora(q.value(QStringLiteral("DATA_INICIO")));
    r.fim = dataHora(q.value(QStringLiteral("DATA_FIM")));
    // No flag is stored for a closed lot: having a closing date is what makes it closed.
    r.encerrado = !q.value(QStringLiteral("DATA_ENCERRAMENTO")).isEmpty();
    r.mortosViagem = int(q.value(QStringLiteral("MORTOS_VIAGEM")).toNumber());
    r.mortosSequestro = int(q.value(QStringLiteral("MORTOS_SEQUESTRO")).toNumber());
    r.ordemCompra = q.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")).toNumber();
    r.codigoEmpresa = q.value(QStringLiteral("CODIGO_EMPRESA")).toNumber();
    r.empresa = q.value(QStringLiteral("RAZAO_SOCIAL")).toText();
    const Value proprietario = q.value(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"));
    // Without an owner pecuarista stays empty, instead of showing a dash with no name behind it.
    // Owner 12 named Silva gives "12 - Silva".
    if (!proprietario.isEmpty())
        r.pecuarista = QString::number(proprietario.toInteger()) + QStringLiteral(" - ")
            + q.value(QStringLiteral("NOME")).toText();
    r.recebidas = int(q.value(QStringLiteral("RECEBIDAS")).toNumber());
}

// The company's active classes for the species weighed in the lot, lightest first, and any
// other class a weighing of the lot carries: every class shows, the empty ones with zeros.
void lerClasses(Database& db, RomaneioAbate& r, QHash<double, int>& indice)
{
    Query q(db);
    // The second branch of the WHERE ignores company and ATIVO, so a class switched off after the
    // weighing keeps its row. Both branches filter one table without joins, so a class that meets
    // both still comes back once. A lot with no weighings gets no classes at all, as both
    // subqueries are empty. Species sorts before starting weight, so lightest first holds within
    // each species.
    q.setSql(QStringList{
        QStringLiteral("SELECT CL.ID_CLASSIFICACAO_PESAGEM, CL.DESCRICAO"),
        QStringLiteral("  FROM KARVO_PEC.CLASSIFICACAO_PESAGEM CL"),
        QStringLiteral(" WHERE (CL.CODIGO_EMPRESA = :EMPRESA AND CL.ATIVO = 1"),
        QStringLiteral("        AND CL.ID_ESPECIE_GADO IN (SELECT C.ID_ESPECIE_GADO FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("                                    WHERE C.ID_LOTE_ABATE = :LOTE1))"),
        QStringLiteral("    OR CL.ID_CLASSIFICACAO_PESAGEM IN (SELECT C.ID_CLASSIFICACAO_PESAGEM FROM "
                       "KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("                                        WHERE C.ID_LOTE_ABATE = :LOTE2)"),
        QStringLiteral(" ORDER BY CL.ID_ESPECIE_GADO, CL.PESO_INICIAL, CL.ID_CLASSIFICACAO_PESAGEM"),
    });
    q.bindNumber(QStringLiteral("EMPRESA"), r.codigoEmpresa);
    q.bindNumber(QStringLiteral("LOTE1"), r.idLoteAbate);
    q.bindNumber(QStringLiteral("LOTE2"), r.idLoteAbate);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // The position is taken before the append, so it points at the group added on the next
        // line. Ids are doubles here and in lerAnimais, both made by toNumber, so equal ids
        // compare equal.
        indice.insert(q.value(0).toNumber(), int(r.porClasse.size()));
        r.porClasse.append(GrupoRomaneio{q.value(1).toText(), 0, 0});
    }
}

// Needs porClasse and its map already filled by lerClasses. The lookups are left joins, so a
// carcass with no gender, destination or quality is still listed and counted.
void lerAnimais(Database& db, RomaneioAbate& r, const QHash<double, int>& classes)
{
    Query q(db);
    q.setSql(QStringList{
        QStringLiteral(
            "SELECT C.ID_CARCACA_PESAGEM, C.CARCACA1, C.PESO1, C.CARCACA2, C.PESO2, C.ID_CLASSIFICACAO_PESAGEM,"),
        QStringLiteral("       E.DESCRICAO GENERO, E.SEXO, T.DESCRICAO DESTINO, Q.DESCRICAO QUALIDADE,"),
        QStringLiteral(
            "       TC.DESCRICAO TIPIFICACAO, CL.DESCRICAO CLASSE, EA.DESCRICAO ENDERECO, EB.DESCRICAO ENDERECO_B"),
        QStringLiteral("  FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.TIPIFICACAO_CARCACA TC ON TC.ID_TIPIFICACAO_CARCACA = C.ID_TIPIFICACAO_CARCACA"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = "
                       "C.ID_CLASSIFICACAO_PESAGEM"),
        QStringLiteral("  LEFT JOIN KARVO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = "
                       "C.ID_ENDERECO_ALMOXARIFADO"),
        QStringLiteral("  LEFT JOIN KARVO_MAT.ENDERECO_ALMOXARIFADO EB ON EB.ID_ENDERECO_ALMOXARIFADO = "
                       "C.ID_ENDERECO_ALMOXARIFADO_B"),
        QStringLiteral(" WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        QStringLiteral(" ORDER BY C.CARCACA1, C.ID_CARCACA_PESAGEM"),
    });
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), r.idLoteAbate);
    q.open();
    // These maps serve this one read. Gender and destination groups appear only when an animal
    // brings them, unlike the classes, which are laid out beforehand.
    QHash<QString, int> generos, destinos;
    const QString semClasse = QCoreApplication::translate("karvo::rules::RomaneioAbate", "Sem classificação");
    for (q.first(); !q.eof(); q.next()) {
        AnimalRomaneio a;
        a.idCarcacaPesagem = q.value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber();
        a.carcaca1 = q.value(QStringLiteral("CARCACA1")).toNumber();
        a.peso1 = q.value(QStringLiteral("PESO1")).toNumber();
        a.carcaca2 = q.value(QStringLiteral("CARCACA2")).toNumber();
        a.peso2 = q.value(QStringLiteral("PESO2")).toNumber();
        a.genero = q.value(QStringLiteral("GENERO")).toText();
        a.sexo = q.value(QStringLiteral("SEXO")).toText();
        a.destino = q.value(QStringLiteral("DESTINO")).toText();
        a.qualidade = q.value(QStringLiteral("QUALIDADE")).toText();
        a.tipificacao = q.value(QStringLiteral("TIPIFICACAO")).toText();
        a.classe = q.value(QStringLiteral("CLASSE")).toText();
        a.endereco = q.value(QStringLiteral("ENDERECO")).toText();
        a.enderecoB = q.value(QStringLiteral("ENDERECO_B")).toText();

        const Value idClasse = q.value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"));
        // An empty class id goes straight to the not-found case, so it is never converted to a
        // number and looked up as if it were a real id.
        const auto c = idClasse.isEmpty() ? classes.constEnd() : classes.constFind(idClasse.toNumber());
        if (c != classes.constEnd()) {
            r.porClasse[c.value()].cabecas += 1;
            // Both halves count as one head: 120.5 kg and 118 kg add 1 to cabecas and 238.5 to
            // peso.
            r.porClasse[c.value()].peso += a.total();
        } else {
            // The group for animals without a class is found by its label and made at the first
            // such animal, so a fully classified lot does not show it. It lands after the classes,
            // which are all in place by now.
            auto it = std::find_if(r.porClasse.begin(), r.porClasse.end(),
                                   [&](const GrupoRomaneio& g) { return g.descricao == semClasse; });
            if (it == r.porClasse.end())
                it = r.porClasse.insert(r.porClasse.end(), GrupoRomaneio{semClasse, 0, 0});
            it->cabecas += 1;
            it->peso += a.total();
        }
        // Both calls read from a, so they must stay ahead of the move into animais below.
        somar(r.porGenero, generos, a.genero, a.total());
        somar(r.porDestino, destinos, a.destino, a.total());
        r.animais.append(std::move(a));
    }
}

} // namespace

double RomaneioAbate::pesoTotal() const
{
    double s = 0;
    for (const AnimalRomaneio& a : animais)
        s += a.total();
    return s;
}

// Three animals weighing 720 kg together give 240; the test avoids dividing by zero.
double RomaneioAbate::pesoMedio() const
{
    return animais.isEmpty() ? 0.0 : pesoTotal() / animais.size();
}

double RomaneioAbate::pesoMedioMeia() const
{
    // Halves are counted by weight, not as two per animal. With 120 + 118 kg and 122 + 0 kg, 360
    // kg over three halves gives 120, while pesoMedio gives 180.
    int meias = 0;
    for (const AnimalRomaneio& a : animais)
        meias += (a.peso1 > 0 ? 1 : 0) + (a.peso2 > 0 ? 1 : 0);
    return meias > 0 ? pesoTotal() / meias : 0.0;
}

RomaneioAbate RomaneioAbate::ler(Database& db, double idLoteAbate)
{
    RomaneioAbate r;
    r.idLoteAbate = idLoteAbate;
    lerCabecalho(db, r);
    QHash<double, int> classes;
    lerClasses(db, r, classes);
    lerAnimais(db, r, classes);
    const QHash<double, PesoFrioPesagem> frios = pesosFriosLote(db, idLoteAbate);
    if (!frios.isEmpty()) {
        for (AnimalRomaneio& a : r.animais) {
            // An animal missing from the map gets a default-constructed PesoFrioPesagem; the
            // lookup neither fails nor adds an entry.
            const PesoFrioPesagem f = frios.value(a.idCarcacaPesagem);
            a.frio1 = f.frio1;
            a.frio2 = f.frio2;
        }
    }
    // Worked out from the lot id, not from the animals filled in above.
    r.quebra = quebraLote(db, idLoteAbate);
    return r;
}

// The number passed is compared with ID_LOTE_ABATE, not with SEQUENCIA, so a successful call
// returns the same value it was given.
double RomaneioAbate::localizarLote(Database& db, double codigoEmpresa, const QDate& data, double lote)
{
    Query q(db);
    q.setSql(QStringList{
        QStringLiteral("SELECT L.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE O.CODIGO_EMPRESA = :EMPRESA AND L.DATA >= :INICIO AND L.DATA < :FIM"),
        QStringLiteral("   AND L.ID_LOTE_ABATE = :LOTE"),
    });
    q.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
    // The day is a half-open range, so a DATA with a time of day still matches: 10 March runs from
    // its first moment up to, but not including, the first moment of 11 March.
    q.bindDateTime(QStringLiteral("INICIO"), data.startOfDay());
    q.bindDateTime(QStringLiteral("FIM"), data.addDays(1).startOfDay());
    q.bindNumber(QStringLiteral("LOTE"), lote);
    q.open();
    if (q.isEmpty())
        throw Error(QCoreApplication::translate("karvo::rules::RomaneioAbate", "Lote não encontrado"));
    return q.value(0).toNumber();
}

} // namespace karvo::rules
