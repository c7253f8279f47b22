/*
 * Fills an empty database with a made-up slaughterhouse of two companies and writes the two sample
 * weighing files that its import layouts describe. seedDemo brings the schema up to date, refuses
 * a database that already has companies, then inserts parents before children in one transaction;
 * the quarter pieces and the statistics follow after the commit. The constant tables at the top
 * feed both sides: field names and positions describe the layouts and shape the files, and the
 * animals use supplier codes that the import rows map to ids, so a change on one side must be
 * followed on the other. Dates are offsets from one slaughter date, and writeSampleFiles only
 * works on a database seeded for the date it is given.
 */
#include "server/demo.h"

#include "db/errors.h"
#include "db/query.h"
#include "server/routines.h"
#include "server/schema.h"
#include "server/schema_def.h"

#include <QDir>
#include <QFile>
#include <QTime>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace karvo::server {

namespace {

using schema::ColumnKind;

// ---- ids the demo uses, and the screens' walk-through refers to ----

constexpr int kEmpresa1 = 1, kEmpresa2 = 2;
// Lots of the slaughter date: 1001 and 1006 are the import targets of the two sample files,
// 1002 has a few weighings already, 1003 and 1007 are left for generating weighings.
constexpr int kLoteCsv = 1001, kLotePesado = 1002, kLoteGerar1 = 1003, kLoteOutraData = 1004, kLoteEncerrado = 1005,
              kLoteFixo = 1006, kLoteGerar2 = 1007;

// Species ids have to stay 1, 2, 3 and so on without gaps, because classId computes a block of
// class ids from each one. A new species takes the next number and its own row in kSpecies.
constexpr int kBoi = 1, kVaca = 2, kNovilha = 3, kTouro = 4, kNovilho = 5, kBufalo = 6, kBoiInativo = 7;
constexpr int kDestinoMercado = 1, kDestinoExportacao = 2, kDestinoConserva = 3, kDestinoMortosViagem = 4,
              kDestinoMortosSequestro = 5;
// Added to an age code to give the age id, so code 3 is id 13. The gap makes a mix-up of code and
// id show up as a missing row instead of silently picking another age.
constexpr int kIdadeBase = 10; // age ids are 11..15, their codes 1..5

// Addresses referred to by the weighings, layouts and block history.
constexpr int kEnderecoTrilho01 = 1, kEnderecoTrilho02 = 2, kEnderecoBloqueado = 9, kEnderecoU2Trilho01 = 15;

// One weight range in kilograms, both ends included. The next range of the same company starts
// 0.01 above the end of the one before, which fits weights of two decimals: 150.00 is in the first
// range of company 1 and 150.01 in the second.
struct WeightClass {
    double from, to;
    const char* descricao;
};

// Ranges per company, covering 0 to 600 kg without overlap (both ends included).
const QVector<WeightClass>& weightClasses(int empresa)
{
    static const QVector<WeightClass> empresa1 = {{0, 150, "ATÉ 150 KG"},
                                                  {150.01, 300, "150,01 A 300 KG"},
                                                  {300.01, 450, "300,01 A 450 KG"},
                                                  {450.01, 600, "450,01 A 600 KG"}};
    static const QVector<WeightClass> empresa2 = {{0, 180, "LEVE (ATÉ 180 KG)"},
                                                  {180.01, 330, "MÉDIA (180,01 A 330 KG)"},
                                                  {330.01, 600, "PESADA (330,01 A 600 KG)"}};
    // Any number other than company 1 gets the ranges of company 2, so a third company would need
    // its own table here and its own offset in classId.
    return empresa == kEmpresa1 ? empresa1 : empresa2;
}

// A species as it is stored. The product 0 stands for no product and is written as null by
// seedReferenceTables, so 0 never reaches the database as a product key.
struct Species {
    int id;
    const char* descricao;
    int ativo;
    int produto; // 0: none
    const char* sexo;
};

// The inactive species shares product 1001 with the active BOI and still gets its own weight
// classes, since seedReferenceTables runs over the whole table without looking at the active flag.
const Species kSpecies[] = {
    {kBoi, "BOI", 1, 1001, "M"},
    {kVaca, "VACA", 1, 1002, "F"},
    {kNovilha, "NOVILHA", 1, 1003, "F"},
    {kTouro, "TOURO", 1, 1004, "M"}, // its product has no accounting account
    {kNovilho, "NOVILHO", 1, 1005, "M"},
    {kBufalo, "BÚFALO", 1, 0, "M"}, // no stock product: refused by the address checks
    {kBoiInativo, "BOI (CADASTRO ANTIGO)", 0, 1001, "M"},
};

// Id of the class row written for a species, company and range (ids are given in this order).
int classId(int especie, int empresa, int rangeIndex)
{
    // Each species owns a block of seven ids, four for company 1 and three for company 2. Species
    // 3, company 1, second range (index 1) gives 2 * 7 + 0 + 1 + 1 = 16; the last one, species 7,
    // company 2, index 2, gives 6 * 7 + 4 + 2 + 1 = 49. Adding a range to either company therefore
    // renumbers the classes of the later species.
    const int perSpecies = int(weightClasses(kEmpresa1).size() + weightClasses(kEmpresa2).size());
    const int offset = empresa == kEmpresa1 ? 0 : int(weightClasses(kEmpresa1).size());
    return (especie - 1) * perSpecies + offset + rangeIndex + 1;
}

// Finds the class id by walking the same ranges that seedReferenceTables writes, so the id
// returned is that of a row already inserted. The weight is compared as given, without rounding.
// It works from the constant tables and does not read the database.
int classFor(int especie, int empresa, double peso)
{
    const auto& ranges = weightClasses(empresa);
    for (int i = 0; i < ranges.size(); ++i)
        if (peso >= ranges[i].from && peso <= ranges[i].to)
            return classId(especie, empresa, i);
    // A demo weight outside the ranges stops the seeding before its commit, instead of leaving a
    // weighing that points at no class.
    throw Error(QStringLiteral("Peso de demonstração fora das classes: %1").arg(peso));
}

// ---- the sample weighing files ----

// One animal of the delimited file (company 1, one line per animal with both halves).
struct CsvAnimal {
    // These are the codes of supplier 1, not the system's ids; the maps in seedImport translate
    // them. The first animal, 10, 1, 2, 1, 4, becomes species kBoi, destination kDestinoMercado,
    // carcass typification 2, quality 1 and age id 13. A code used here without an entry in those
    // maps would have no id to turn into.
    int especie, destino, tipificacao, qualidade, idade; // the supplier's codes
    double peso1, peso2;
    bool selecionado;
};

// Fifteen animals for lot 1001, which has 20 head scheduled. The numbers need not agree, because
// the layout of company 1 is seeded with VALIDAR_QUANTIDADE_CABECAS at 0.
const CsvAnimal kCsvAnimals[] = {
    {10, 1, 2, 1, 4, 128.40, 127.90, false}, {10, 1, 1, 1, 6, 141.75, 140.20, false},
    {20, 1, 3, 2, 8, 118.30, 117.65, false}, {10, 2, 1, 1, 4, 152.10, 150.85, false},
    {30, 1, 2, 1, 6, 109.20, 108.70, false}, // female origin species of age 42 months: becomes a cow
    {10, 1, 2, 1, 2, 135.00, 134.40, true}, // selected, 30 months: age reclassified
    {20, 3, 3, 3, 8, 101.45, 99.80, false}, // destination with virtual quartering
    {50, 1, 2, 1, 2, 122.60, 121.95, false}, {10, 1, 1, 1, 4, 160.30, 158.90, false},
    {20, 1, 2, 2, 6, 112.05, 113.15, false}, {10, 2, 1, 1, 8, 171.40, 170.25, false},
    {40, 1, 3, 2, 8, 205.80, 204.10, false}, // bull: its product has no accounting account
    {10, 1, 2, 1, 4, 138.85, 137.60, false}, {20, 1, 2, 1, 6, 96.40, 95.10, false},
    {10, 1, 1, 1, 2, 146.20, 145.70, true},
};

// One animal of the fixed-width file (company 2, one line per half).
struct FixedAnimal {
    // Codes of supplier 2. Their digits have to fit the widths in kFixedFields: three for the
    // species, two each for destination, quality and age. There is no typification here, as that
    // field is left blank in the file and marked as not imported.
    int especie, destino, qualidade, idade; // the supplier's codes
    double pesoA, pesoB;
};

// Twelve animals, eight of code 101 and four of code 102, matching the 8 BOI and 4 VACA received
// for lot 1006. The layout of company 2 has VALIDAR_QUANTIDADE_CABECAS at 1, so adding or removing
// an animal here calls for the same change in the items and schedule of that lot.
const FixedAnimal kFixedAnimals[] = {
    {101, 11, 31, 44, 131.20, 130.45}, {101, 11, 31, 46, 144.80, 143.95}, {102, 12, 32, 48, 119.60, 118.35},
    {101, 11, 31, 44, 156.30, 155.10}, {101, 11, 32, 42, 127.45, 128.10}, {102, 11, 31, 46, 108.90, 107.75},
    {101, 13, 31, 44, 139.15, 138.40}, {101, 11, 31, 48, 162.70, 161.25}, {102, 11, 33, 48, 99.85, 98.60},
    {101, 18, 33, 44, 84.30, 83.90}, // dead in transit, as the lot's schedule records
    {101, 11, 31, 46, 149.95, 148.70}, {102, 12, 32, 44, 115.40, 116.05},
};

// Positions of the fixed-width layout (first and last character).
struct FixedField {
    // The name is stored in NOME_CAMPO, and the names are the same ones kCsvFields uses for the
    // delimited layout.
    const char* nome;
    int importar, inicial, final;
};

// Positions count from 1, include both ends and follow on from one another without gaps. The lines
// that writeSampleFiles builds stop at character 36, the end of the first weight: 4 + 10 + 3 + 3 +
// 2 + 2 + 2 + 2 + 8. The fields beyond it, and the typification at 23 and 24, are marked 0 and so
// are not imported.
const FixedField kFixedFields[] = {
    {"Sequência Abate", 1, 1, 4}, {"Data Abate", 1, 5, 14},   {"Lote Abate", 1, 15, 17},         {"Gênero", 1, 18, 20},
    {"Destino", 1, 21, 22},       {"Tipificação", 0, 23, 24}, {"Qualidade", 1, 25, 26},          {"Idade", 1, 27, 28},
    {"Peso 1", 1, 29, 36},        {"Peso 2", 0, 37, 44},      {"Animal Selecionado", 0, 45, 45},
};

// The order is the column order of the delimited file: seedImport stores index + 1 as POSICAO_CSV
// and writeSampleFiles joins its values in this same sequence. Moving a name here means moving the
// value there.
const char* const kCsvFields[]
    = {"Sequência Abate", "Data Abate", "Lote Abate", "Gênero", "Destino",           "Tipificação",
       "Qualidade",       "Idade",      "Peso 1",     "Peso 2", "Animal Selecionado"};

// ---- writing rows ----

using Row = std::initializer_list<std::pair<const char*, Value>>;

// Writes single rows for the seeding steps. It only borrows the database, which must outlive it,
// and opens no transaction of its own: seedDemo holds the one that surrounds all the inserts.
class Seeder {
public:
    explicit Seeder(Database& db) : m_db(db), m_def(schema::definition()) {}

    // Inserts one row; columns are checked against the definition and every value is bound with
    // the column's type, nulls included.
    void insert(const QString& table, Row values)
    {
        // A mistyped table name is reported by name here, before any statement is built for it.
        if (!m_def.table(table))
            throw Error(QStringLiteral("Tabela desconhecida na demonstração: %1").arg(table));
        // The column list is taken from the row itself, so a column that is left out is not part
        // of the INSERT and gets what the table gives it by default. The row is a list of
        // temporaries that lives only for the duration of the call and must not be kept.
        QStringList cols;
        for (const auto& [name, value] : values)
            cols << QLatin1String(name);
        RowInsert ins(m_db, table, cols, {}, 1);
        for (const auto& [name, value] : values)
            ins.set(0, QLatin1String(name), value);
        ins.exec();
    }

    // For the steps that an insert of one row cannot express: reading the login, storing the role
    // password, stamping slaughter records and filling the supplier maps.
    Database& db() { return m_db; }

private:
    Database& m_db;
    const schema::Definition& m_def;
};

// The literals hold accented Portuguese in UTF-8, where a letter such as Ç takes two bytes;
// reading them as Latin-1 would turn it into two wrong characters. A text that may be missing is
// tested by the caller, which passes kNull instead.
Value text(const char* s)
{
    return Value(QString::fromUtf8(s));
}

// A ready Value, so that both branches of the conditional expressions below have the same type.
const Value kNull = Value::null();

// A small bitmap for the report header of company 1 (a bitmap needs no compression library).
QByteArray companyLogo()
{
    // Builds an uncompressed 24-bit BMP in memory. Rows are padded to a multiple of four bytes as
    // the format requires: 96 * 3 is 288, already a multiple, so rowBytes stays 288 and the whole
    // is 54 + 288 * 32 = 9270 bytes. The array starts out zeroed, which leaves the header fields
    // not written below at 0, compression among them (0 means none).
    const int w = 96, h = 32;
    const int rowBytes = (w * 3 + 3) & ~3;
    const int size = 54 + rowBytes * h;
    QByteArray b(size, '\0');
    auto put16 = [&b](int at, quint16 v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    };
    // BMP numbers are little-endian. Writing them byte by byte gives the same file whatever the
    // byte order of the machine.
    auto put32 = [&b](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(size));
    // The pixels begin at byte 54, after the 14-byte file header and the 40-byte information
    // header whose size is written next.
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(rowBytes * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Navy field with a white band and a red stripe: bytes are blue, green, red.
            quint8 r = 0x1F, g = 0x2F, bl = 0x6F;
            // A positive height in a BMP stores the bottom row first, so y counts upwards. The
            // drawing does not depend on it: the band has 12 rows on either side and the stripe
            // 14, and the stripe keeps 8 pixels free at both ends.
            if (y >= 12 && y < 20) {
                r = g = bl = 0xFF;
            }
            if (y >= 14 && y < 18 && x >= 8 && x < 88) {
                r = 0xC0;
                g = 0x20;
                bl = 0x20;
            }
            const int at = 54 + y * rowBytes + x * 3;
            b[at] = char(bl);
            b[at + 1] = char(g);
            b[at + 2] = char(r);
        }
    }
    return b;
}

// Gives a date and time in local time. Hour and minute must form a valid time; nothing is carried
// over, so a minute of 60 would give an invalid value.
QDateTime at(const QDate& d, int hour, int minute = 0)
{
    return QDateTime(d, QTime(hour, minute));
}

// ---- the demo, table by table ----

void seedCompanies(Seeder& s, const DemoOptions& o, const QString& workstation)
{
    // Companies come first because nearly everything after them carries a CODIGO_EMPRESA, and
    // because hasData takes a row in this table as the sign that a database is in use.
    s.insert(QStringLiteral("KARVO_FIS.EMPRESA"),
             {{"CODIGO_EMPRESA", kEmpresa1},
              {"RAZAO_SOCIAL", text("FRIGORÍFICO MODELO LTDA")},
              {"NOME_FANTASIA", text("FRIGOMODELO")},
              {"CNPJ", text("11111111000191")},
              {"LOGOTIPO", Value(companyLogo())}});
    s.insert(QStringLiteral("KARVO_FIS.EMPRESA"),
             {{"CODIGO_EMPRESA", kEmpresa2},
              {"RAZAO_SOCIAL", text("ABATEDOURO SERRA AZUL S.A.")},
              {"NOME_FANTASIA", text("SERRA AZUL")},
              {"CNPJ", text("22222222000182")},
              {"LOGOTIPO", kNull}});

    s.insert(QStringLiteral("KARVO.CONFIG_KARVO"),
             {{"VERSAO_CONTROLE_ESTOQUE", 2}, {"GERAR_ESTOQUE_ABATE", text("P")}, {"ATIVA_LOG_AUDITORIA", 0}});
    // An empty hash skips the call, so no role password is written when the caller gave none.
    if (!o.rolePasswordHash.isEmpty())
        storeRolePassword(s.db(), QStringLiteral("KARVO_USER"), o.rolePasswordHash);

    QStringList users = {QStringLiteral("KARVO"), QStringLiteral("OPERADOR"), QStringLiteral("ADMIN")};
    // On a server the seeding user is a real login; let it use the demo too.
    if (s.db().dialect() == Dialect::PostgreSQL) {
        // The login is upper-cased to match the form of the three fixed names. The check before
        // adding it avoids a second pair of rows for the same user: a login karvo becomes KARVO,
        // which is in the list already.
        Query q(s.db());
        q.add(QStringLiteral("SELECT UPPER(CAST(current_user AS VARCHAR(60)))"));
        q.open();
        const QString me = q.value(0).toText();
        if (!me.isEmpty() && !users.contains(me))
            users << me;
    }
    // Each user is given both companies, so the three fixed names make six rows, and a further
    // login two more.
    for (const QString& u : std::as_const(users))
        for (int empresa : {kEmpresa1, kEmpresa2})
            s.insert(QStringLiteral("KARVO.USUARIO_EMPRESA"), {{"USUARIO", Value(u)}, {"CODIGO_EMPRESA", empresa}});

    struct Station {
        int empresa;
        QString nome;
        const char* descricao;
        const char* porta;
    };
    // The workstation gets one scale row per company, so it finds its scale whichever company is
    // selected. pointDemoScaleAt later updates these rows by station name, and it is also what
    // fills FORMATO_QUADRO, which is not set here.
    const Station stations[] = {
        {kEmpresa1, workstation, "BALANÇA DA LINHA DE ABATE", "COM1"},
        {kEmpresa2, workstation, "BALANÇA DA LINHA DE ABATE", "COM1"},
        {kEmpresa1, QStringLiteral("BALANCA-LINHA2"), "BALANÇA DA LINHA 2", "COM2"},
    };
    for (const Station& st : stations)
        s.insert(QStringLiteral("KARVO_PCP.PARAMETRO_BALANCA"),
                 {{"CODIGO_EMPRESA", st.empresa},
                  {"ESTACAO", Value(st.nome)},
                  {"DESCRICAO", text(st.descricao)},
                  {"PORTA", text(st.porta)},
                  {"VELOCIDADE", 9600},
                  {"CASAS_DECIMAIS", 2}});
}

void seedReferenceTables(Seeder& s)
{
    struct Product {
        int seq;
        const char* codigo;
        const char* descricao;
        const char* conta;
    };
    const Product products[] = {
        {1001, "10010", "CARCAÇA BOVINA - BOI", "1.1.4.01.0001"},
        {1002, "10020", "CARCAÇA BOVINA - VACA", "1.1.4.01.0002"},
        {1003, "10030", "CARCAÇA BOVINA - NOVILHA", "1.1.4.01.0003"},
        {1004, "10040", "CARCAÇA BOVINA - TOURO", nullptr}, // no accounting set-up
        {1005, "10050", "CARCAÇA BOVINA - NOVILHO", "1.1.4.01.0005"},
    };
    // Products go in before the species that refer to them. A null account pointer becomes a null
    // column, which is how product 1004 ends up without an accounting account.
    for (const Product& p : products)
        s.insert(QStringLiteral("KARVO_VEN.PRODUTO"),
                 {{"SEQUENCIAL_PRODUTO", p.seq},
                  {"CODIGO_PRODUTO", text(p.codigo)},
                  {"DESCRICAO", text(p.descricao)},
                  {"CONTA_CONTABIL", p.conta ? text(p.conta) : kNull}});

    for (const Species& e : kSpecies)
        s.insert(QStringLiteral("KARVO_PEC.ESPECIE_GADO"),
                 {{"ID_ESPECIE_GADO", e.id},
                  {"DESCRICAO", text(e.descricao)},
                  {"ATIVO", e.ativo},
                  {"SEQUENCIAL_PRODUTO", e.produto ? Value(e.produto) : kNull},
                  {"SEXO", text(e.sexo)}});

    // Seven species with seven ranges each give the ids 1 to 49, computed by classId and not drawn
    // from a sequence, so that seedWeighings can compute them again. The description joins species
    // and range, as in "BOI - ATÉ 150 KG". The separate inactive class takes id 900, well clear of
    // this block.
    for (const Species& e : kSpecies) {
        for (int empresa : {kEmpresa1, kEmpresa2}) {
            const auto& ranges = weightClasses(empresa);
            for (int i = 0; i < ranges.size(); ++i)
                s.insert(QStringLiteral("KARVO_PEC.CLASSIFICACAO_PESAGEM"),
                         {{"ID_CLASSIFICACAO_PESAGEM", classId(e.id, empresa, i)},
                          {"DESCRICAO",
                           Value(QString::fromUtf8(e.descricao) + QStringLiteral(" - ")
                                 + QString::fromUtf8(ranges[i].descricao))},
                          {"ID_ESPECIE_GADO", e.id},
                          {"PESO_INICIAL", ranges[i].from},
                          {"PESO_FINAL", ranges[i].to},
                          {"ATIVO", 1},
                          {"CODIGO_EMPRESA", empresa}});
        }
    }
    // An inactive class above 600 kg: a heavier carcass finds no class and its post is refused.
    s.insert(QStringLiteral("KARVO_PEC.CLASSIFICACAO_PESAGEM"),
             {{"ID_CLASSIFICACAO_PESAGEM", 900},
              {"DESCRICAO", text("BOI - ACIMA DE 600 KG (INATIVA)")},
              {"ID_ESPECIE_GADO", kBoi},
              {"PESO_INICIAL", 600.01},
              {"PESO_FINAL", 2000},
              {"ATIVO", 0},
              {"CODIGO_EMPRESA", kEmpresa1}});

    struct Destination {
        int id;
        const char* descricao;
        const char* sigla;
        int virtualQuarteio;
    };
    // Conserva alone has GERA_QUARTEIO_VIRTUAL set, so an animal sent there shows the virtual
    // quartering; the seventh animal of the delimited file uses it. The last two destinations are
    // the ones named in PARAMETROS for animals dead in transit and in sequestration.
    const Destination destinations[] = {
        {kDestinoMercado, "MERCADO INTERNO", "MI", 0},
        {kDestinoExportacao, "EXPORTAÇÃO", "EXP", 0},
        {kDestinoConserva, "CONSERVA", "CONS", 1},
        {kDestinoMortosViagem, "MORTOS VIAGEM", "MV", 0},
        {kDestinoMortosSequestro, "MORTOS SEQUESTRO", "MS", 0},
    };
    for (const Destination& d : destinations)
        s.insert(QStringLiteral("KARVO_PEC.TIPIFICACAO_GADO"),
                 {{"ID_TIPIFICACAO_GADO", d.id},
                  {"DESCRICAO", text(d.descricao)},
                  {"SIGLA", text(d.sigla)},
                  {"GERA_QUARTEIO_VIRTUAL", d.virtualQuarteio}});

    // Ids run from 1 in the order of the list, and the TIPIFICACAO_CARCACA_INTEGRA map in
    // seedImport refers to them by number. Append new entries at the end; inserting one in the
    // middle would shift the meaning of the mapped codes.
    const char* const typifications[] = {"CONVEXA", "SUBCONVEXA", "RETILÍNEA", "SUBRETILÍNEA"};
    for (int i = 0; i < 4; ++i)
        s.insert(QStringLiteral("KARVO_PEC.TIPIFICACAO_CARCACA"),
                 {{"ID_TIPIFICACAO_CARCACA", i + 1}, {"DESCRICAO", text(typifications[i])}});
    // As with the typifications, the position gives the id: the supplier maps and the weighings
    // rely on quality 1 being PRIMEIRA.
    const char* const qualities[] = {"PRIMEIRA", "SEGUNDA", "TERCEIRA"};
    for (int i = 0; i < 3; ++i)
        s.insert(QStringLiteral("KARVO_PEC.QUALIDADE_CARCACA"),
                 {{"ID_QUALIDADE_CARCACA", i + 1}, {"DESCRICAO", text(qualities[i])}});
    const char* const occurrences[] = {"CONTUSÃO", "ABSCESSO", "CONDENAÇÃO PARCIAL", "FRATURA"};
    for (int i = 0; i < 4; ++i)
        s.insert(QStringLiteral("KARVO_PEC.OCORRENCIA_ABATE"),
                 {{"ID_OCORRENCIA_ABATE", i + 1}, {"DESCRICAO", text(occurrences[i])}});

    // Age classes by teeth; ids and codes differ on purpose (the layout screen takes the code).
    struct Age {
        int codigo;
        const char* descricao;
        int inicio, fim;
    };
    // The month ranges include both ends and leave no month out up to 240: one ends at 24 and the
    // next starts at 25. An animal of 30 months therefore falls in code 2, and one of 31 months in
    // code 3.
    const Age ages[] = {
        {1, "DENTE DE LEITE (ATÉ 24 MESES)", 0, 24},  {2, "2 DENTES (25 A 30 MESES)", 25, 30},
        {3, "4 DENTES (31 A 36 MESES)", 31, 36},      {4, "6 DENTES (37 A 42 MESES)", 37, 42},
        {5, "8 DENTES (ACIMA DE 42 MESES)", 43, 240},
    };
    for (const Age& a : ages)
        s.insert(QStringLiteral("KARVO_PEC.IDADE"),
                 {{"ID_IDADE", kIdadeBase + a.codigo},
                  {"CODIGO_IDADE", a.codigo},
                  {"DESCRICAO", text(a.descricao)},
                  {"MESES_INICIO", a.inicio},
                  {"MESES_FIM", a.fim}});

    // Company 1 takes the price discount off the classification weight; company 2 keeps the two
    // halves apart and records the dead animals when closing.
    s.insert(QStringLiteral("KARVO_PEC.PARAMETROS"),
             {{"CODIGO_EMPRESA", kEmpresa1},
              {"CODIGO_ALMOXARIFADO_PADRAO", 10},
              {"CODIGO_TIPO_MOVIMENTACAO", 1},
              {"UTILIZA_END_CLASS_FINAL", 0},
              {"PERC_DESCONTO_ACERTO_PRECO", 2},
              {"UTILIZA_DESCONTO_DEFAULT_PRECO", 1},
              {"INFORMAR_ANIMAIS_MORTOS", 0},
              {"UTILIZA_DESCLASSIFICACAO_BANDA", 0},
              {"TARA_PESAGEM_CARCACA", 1.5},
              {"TIPIFICACAO_MORTOS", kDestinoMortosViagem},
              {"TIPIFICACAO_SEQUESTRO", kDestinoMortosSequestro}});
    // Company 2 switches on what company 1 leaves at 0, and the other way round for the default
    // discount, so the two show both sides of each setting. Its tare is null, meaning none
    // recorded, as opposed to a tare of zero.
    s.insert(QStringLiteral("KARVO_PEC.PARAMETROS"),
             {{"CODIGO_EMPRESA", kEmpresa2},
              {"CODIGO_ALMOXARIFADO_PADRAO", 20},
              {"CODIGO_TIPO_MOVIMENTACAO", 1},
              {"UTILIZA_END_CLASS_FINAL", 0},
              {"PERC_DESCONTO_ACERTO_PRECO", 1.5},
              {"UTILIZA_DESCONTO_DEFAULT_PRECO", 0},
              {"INFORMAR_ANIMAIS_MORTOS", 1},
              {"UTILIZA_DESCLASSIFICACAO_BANDA", 1},
              {"TARA_PESAGEM_CARCACA", kNull},
              {"TIPIFICACAO_MORTOS", kDestinoMortosViagem},
              {"TIPIFICACAO_SEQUESTRO", kDestinoMortosSequestro}});
}

void seedColdStore(Seeder& s, const QDate& d)
{
    struct Warehouse {
        int codigo, empresa;
        const char* descricao;
    };
    // Each company has a cold store and a production warehouse. The first, 10 or 20, is the
    // default warehouse in PARAMETROS and holds the addresses below; the second, 11 or 21, belongs
    // to the production line.
    const Warehouse warehouses[] = {
        {10, kEmpresa1, "CÂMARAS FRIAS - UNIDADE 1"},
        {11, kEmpresa1, "PRODUÇÃO - UNIDADE 1"},
        {20, kEmpresa2, "CÂMARAS FRIAS - UNIDADE 2"},
        {21, kEmpresa2, "PRODUÇÃO - UNIDADE 2"},
    };
    for (const Warehouse& w : warehouses)
        s.insert(QStringLiteral("KARVO_MAT.V_ALMOXARIFADO"),
                 {{"CODIGO_ALMOXARIFADO", w.codigo}, {"CODIGO_EMPRESA", w.empresa}, {"DESCRICAO", text(w.descricao)}});

    s.insert(QStringLiteral("KARVO_PCP.LINHA_PRODUCAO"),
             {{"ID_LINHA_PRODUCAO", 1},
              {"DESCRICAO", text("ABATE DE BOVINOS - UNIDADE 1")},
              {"CODIGO_ALMOXARIFADO_PRODUCAO", 11}});
    s.insert(QStringLiteral("KARVO_PCP.LINHA_PRODUCAO"),
             {{"ID_LINHA_PRODUCAO", 2},
              {"DESCRICAO", text("ABATE DE BOVINOS - UNIDADE 2")},
              {"CODIGO_ALMOXARIFADO_PRODUCAO", 21}});

    // Type C holds carcasses, S sequestered carcasses; M (offal) is not for carcasses.
    struct Chamber {
        int id;
        const char* descricao;
        const char* tipo;
        int ativo, capacidade, sequencia;
    };
    // A chamber row carries no company. Its side shows through the warehouse of its addresses, 10
    // for company 1 and 20 for company 2, and the storage sequence starts again at 1 for the
    // chambers of company 2.
    const Chamber chambers[] = {
        {1, "CÂMARA 01 - RESFRIAMENTO", "C", 1, 400, 1},
        {2, "CÂMARA 02 - RESFRIAMENTO", "C", 1, 400, 2},
        {3, "CÂMARA 03 - SEQUESTRO", "S", 1, 60, 3},
        {4, "CÂMARA 04 - MIÚDOS", "M", 1, 200, 4},
        {5, "CÂMARA 05 - RESFRIAMENTO (UNIDADE 2)", "C", 1, 300, 1},
        {6, "CÂMARA 06 - SEQUESTRO (UNIDADE 2)", "S", 1, 40, 2},
        {7, "CÂMARA 07 - EM MANUTENÇÃO", "C", 0, 100, 5},
    };
    for (const Chamber& c : chambers)
        s.insert(QStringLiteral("KARVO_MAT.CAMARA"),
                 {{"ID_CAMARA", c.id},
                  {"DESCRICAO", text(c.descricao)},
                  {"TIPO_CAMARA", text(c.tipo)},
                  {"ATIVO", c.ativo},
                  {"CAPACIDADE", c.capacidade},
                  {"SEQUENCIA_ARMAZENAGEM", c.sequencia}});

    // Opening history: chamber 1 was released after every earlier slaughter; chamber 2 was used
    // yesterday and not released, so it is not offered today.
    struct Opening {
        int camara;
        int dias;
        int liberada;
    };
    const Opening openings[] = {{1, -2, 1}, {1, -1, 1}, {1, 0, 0}, {2, -3, 1}, {2, -1, 0}, {5, -1, 1}};
    // Release date and user are filled or left null together. A released day gets 22:00 of that
    // same day, so the row {1, -1, 1} becomes the day before d, released at 22:00 by ADMIN, while
    // {1, 0, 0} is today's opening, still unreleased.
    for (const Opening& h : openings)
        s.insert(QStringLiteral("KARVO_PEC.HISTORICO_ABERTURA_CAMARA"),
                 {{"ID_CAMARA", h.camara},
                  {"DATA_ABATE", Value(d.addDays(h.dias))},
                  {"LIBERADA", h.liberada},
                  {"DATA_LIBERACAO", h.liberada ? Value(at(d.addDays(h.dias), 22)) : kNull},
                  {"USUARIO", h.liberada ? text("ADMIN") : kNull}});

    struct Address {
        int id;
        const char* descricao;
        const char* busca;
        int almox, camara;
        const char* tipo;
        int posicoes, alocado;
        const char* modo;
        int mistura; // -1: null (mixing allowed)
        int ativo;
        const char* situacao;
    };
    // Besides ordinary rails, each special case has its address: 4 takes a single product, 7 is a
    // hook already allocated, 9 is blocked, 10 is inactive, 13 lies in the offal chamber, and 14
    // is active itself but lies in the inactive chamber 7. Hooks (type U) have exactly one
    // position.
    const Address addresses[] = {
        {kEnderecoTrilho01, "CÂMARA 01 - TRILHO 01", "C01T01", 10, 1, "C", 40, 0, "C", -1, 1, "L"},
        {kEnderecoTrilho02, "CÂMARA 01 - TRILHO 02", "C01T02", 10, 1, "C", 40, 0, "C", -1, 1, "L"},
        {3, "CÂMARA 01 - TRILHO 03", "C01T03", 10, 1, "C", 40, 0, "C", 1, 1, "L"},
        {4, "CÂMARA 01 - TRILHO 04 (UM SÓ PRODUTO)", "C01T04", 10, 1, "C", 20, 0, "C", 0, 1, "L"},
        {5, "CÂMARA 01 - GANCHO 01", "C01G01", 10, 1, "U", 1, 0, "C", -1, 1, "L"},
        {6, "CÂMARA 01 - GANCHO 02", "C01G02", 10, 1, "U", 1, 0, "C", -1, 1, "L"},
        {7, "CÂMARA 01 - GANCHO 03 (ALOCADO)", "C01G03", 10, 1, "U", 1, 1, "C", -1, 1, "L"},
        {8, "CÂMARA 01 - PALETE 01", "C01P01", 10, 1, "C", 24, 0, "P", -1, 1, "L"},
        {kEnderecoBloqueado, "CÂMARA 01 - TRILHO 05 (BLOQUEADO)", "C01T05", 10, 1, "C", 40, 0, "C", -1, 1, "B"},
        {10, "CÂMARA 01 - TRILHO 06 (INATIVO)", "C01T06", 10, 1, "C", 40, 0, "C", -1, 0, "L"},
        {11, "CÂMARA 02 - TRILHO 01", "C02T01", 10, 2, "C", 40, 0, "C", -1, 1, "L"},
        {12, "CÂMARA 03 - SEQUESTRO 01", "C03S01", 10, 3, "C", 10, 0, "C", -1, 1, "L"},
        {13, "CÂMARA 04 - MIÚDOS 01", "C04M01", 10, 4, "C", 100, 0, "C", -1, 1, "L"},
        {14, "CÂMARA 07 - TRILHO 01", "C07T01", 10, 7, "C", 40, 0, "C", -1, 1, "L"},
        {kEnderecoU2Trilho01, "U2 CÂMARA 05 - TRILHO 01", "U2C05T01", 20, 5, "C", 30, 0, "C", -1, 1, "L"},
        {16, "U2 CÂMARA 05 - TRILHO 02", "U2C05T02", 20, 5, "C", 30, 0, "C", -1, 1, "L"},
        {17, "U2 CÂMARA 05 - GANCHO 01", "U2C05G01", 20, 5, "U", 1, 0, "C", -1, 1, "L"},
        {18, "U2 CÂMARA 06 - SEQUESTRO 01", "U2C06S01", 20, 6, "C", 10, 0, "C", -1, 1, "L"},
    };
    for (const Address& a : addresses)
        s.insert(QStringLiteral("KARVO_MAT.ENDERECO_ALMOXARIFADO"),
                 {{"ID_ENDERECO_ALMOXARIFADO", a.id},
                  {"DESCRICAO", text(a.descricao)},
                  {"BUSCA", text(a.busca)},
                  {"CODIGO_ALMOXARIFADO", a.almox},
                  {"ID_CAMARA", a.camara},
                  {"TIPO_ENDERECO", text(a.tipo)},
                  {"NUMERO_POSICOES", a.posicoes},
                  {"ALOCADO", a.alocado},
                  {"MODO_ARMAZENAGEM", text(a.modo)},
                  {"PERMITE_MISTURAR_PRODUTOS", a.mistura < 0 ? kNull : Value(a.mistura)},
                  {"ATIVO", a.ativo},
                  {"SITUACAO", text(a.situacao)}});

    const char* const reasons[] = {"MANUTENÇÃO DO TRILHO", "HIGIENIZAÇÃO", "INTERDIÇÃO DA INSPEÇÃO SANITÁRIA"};
    for (int i = 0; i < 3; ++i)
        s.insert(QStringLiteral("KARVO_MAT.MOTIVO_BLOQUEIO_ENDERECO"),
                 {{"ID_MOTIVO_BLOQUEIO_ENDERECO", i + 1}, {"DESCRICAO", text(reasons[i])}});
    // An older block (lifted since) and the current one: the latest block gives the reason.
    struct Block {
        int motivo;
        const char* tipo;
        int dias;
        const char* obs;
    };
    // The last entry has to be a block, not a release, because the address is stored with
    // situation B. With offsets -30, -29 and -3, the current reason is number 1, MANUTENÇÃO DO
    // TRILHO.
    const Block blocks[] = {
        {2, "B", -30, "Higienização programada"},
        {2, "D", -29, "Liberado após a higienização"},
        {1, "B", -3, "Roldana do trilho danificada"},
    };
    for (const Block& b : blocks)
        s.insert(QStringLiteral("KARVO_MAT.HISTORICO_BLOQUEIO_ENDERECO"),
                 {{"ID_ENDERECO_ALMOXARIFADO", kEnderecoBloqueado},
                  {"ID_MOTIVO_BLOQUEIO_ENDERECO", b.motivo},
                  {"TIPO", text(b.tipo)},
                  {"DATA", Value(at(d.addDays(b.dias), 8, 15))},
                  {"USUARIO", text("ADMIN")},
                  {"OBSERVACAO", text(b.obs)}});
}

// Part of a receipt item placed in one pen. The item number refers to an Item of the same lot, and
// the quantities of an item's rows add up to its quantity: item 705 has 25 head, 15 in pen 5 and
// 10 in pen 6.
struct ScheduleRow {
    int item, curral, quantidade, mortos;
};
struct Item {
    int id, especie, quantidade;
};
// One lot with everything behind it: purchase order, receipt, items and pens. The field dias
// shifts its slaughter from the demo date (0 that day, 1 the next, -2 two days earlier), and
// sequencia is the number by which the sample files name the lot.
struct Lot {
    int id, empresa, ordem, recebimento, entidade, dias, sequencia, linha;
    double precoKg;
    QVector<Item> itens;
    QVector<ScheduleRow> escala;
};

void seedLots(Seeder& s, const QDate& d)
{
    struct Farmer {
        int id;
        const char* nome;
        const char* doc;
    };
    const Farmer farmers[] = {
        {101, "JOÃO BATISTA FERREIRA", "12345678909"},          {102, "MARIA HELENA CARDOSO", "98765432100"},
        {103, "AGROPECUÁRIA SÃO BENTO LTDA", "33333333000173"}, {104, "ANTÔNIO MARCOS PEREIRA", "11122233396"},
        {105, "FAZENDA ÁGUA LIMPA", "44444444000164"},          {106, "LUIZ FERNANDO ROCHA", "55566677788"},
    };
    for (const Farmer& f : farmers)
        s.insert(QStringLiteral("KARVO_VEN.ENTIDADE"),
                 {{"ID_ENTIDADE", f.id}, {"NOME", text(f.nome)}, {"CNPJ_CPF", text(f.doc)}});

    // Lot 1003 takes one item over two pens; lots 1002, 1006 and 1007 had animals found dead.
    const Lot lots[] = {
        {kLoteCsv,
         kEmpresa1,
         501,
         601,
         101,
         0,
         1,
         1,
         21.40,
         {{701, kBoi, 12}, {702, kVaca, 8}},
         {{701, 1, 12, 0}, {702, 2, 8, 0}}},
        {kLotePesado,
         kEmpresa1,
         502,
         602,
         102,
         0,
         2,
         1,
         21.10,
         {{703, kNovilha, 10}, {704, kNovilho, 6}},
         {{703, 3, 10, 1}, {704, 4, 6, 0}}},
        {kLoteGerar1, kEmpresa1, 503, 603, 103, 0, 3, 1, 21.75, {{705, kBoi, 25}}, {{705, 5, 15, 0}, {705, 6, 10, 0}}},
        {kLoteOutraData, kEmpresa1, 504, 604, 104, 1, 1, 1, 20.90, {{706, kVaca, 10}}, {{706, 7, 10, 0}}},
        {kLoteEncerrado, kEmpresa1, 505, 605, 101, -2, 1, 1, 21.00, {{707, kBoi, 6}}, {{707, 1, 6, 0}}},
        {kLoteFixo,
         kEmpresa2,
         506,
         606,
         105,
         0,
         1,
         2,
         20.60,
         {{708, kBoi, 8}, {709, kVaca, 4}},
         {{708, 11, 8, 1}, {709, 12, 4, 0}}},
        {kLoteGerar2,
         kEmpresa2,
         507,
         607,
         106,
         0,
         2,
         2,
         20.80,
         {{710, kNovilho, 6}, {711, kNovilha, 4}},
         {{710, 13, 6, 2}, {711, 14, 4, 0}}},
    };
    for (const Lot& l : lots) {
        // The earlier dates follow from the slaughter day, so the story stays in order. Lot 1005,
        // at -2, is slaughtered two days before d, was ordered ten days before that (d - 12) and
        // received the day before its slaughter (d - 3) at 16:30.
        const QDate dia = d.addDays(l.dias);
        s.insert(QStringLiteral("KARVO_PEC.ORDEM_COMPRA_GADO"),
                 {{"ID_ORDEM_COMPRA_GADO", l.ordem},
                  {"CODIGO_EMPRESA", l.empresa},
                  {"ID_ENTIDADE_PROPRIETARIO", l.entidade},
                  {"ID_LINHA_PRODUCAO", l.linha},
                  {"DATA", Value(dia.addDays(-10))},
                  {"PRECO_KG", l.precoKg}});
        // The inserts run from order to receipt, items, lot and pens because each refers to rows
        // written before it; an embedded connection has foreign keys switched on.
        s.insert(QStringLiteral("KARVO_PEC.RECEBIMENTO_GADO"),
                 {{"ID_RECEBIMENTO_GADO", l.recebimento},
                  {"ID_ORDEM_COMPRA_GADO", l.ordem},
                  {"ID_ENTIDADE_PROPRIETARIO", l.entidade},
                  {"DATA", Value(at(dia.addDays(-1), 16, 30))}});
        for (const Item& i : l.itens)
            s.insert(QStringLiteral("KARVO_PEC.ITEM_RECEBIMENTO_GADO"),
                     {{"ID_ITEM_RECEBIMENTO_GADO", i.id},
                      {"ID_RECEBIMENTO_GADO", l.recebimento},
                      {"ID_ESPECIE_GADO", i.especie},
                      {"QUANTIDADE", i.quantidade}});
        // The closed lot alone gets its closing user, times and dead counts. Its counts are
        // written as 0, counted and none found, while the open lots hold null, not counted yet.
        const bool encerrado = l.id == kLoteEncerrado;
        s.insert(QStringLiteral("KARVO_PEC.LOTE_ABATE"),
                 {{"ID_LOTE_ABATE", l.id},
                  {"ID_ORDEM_COMPRA_GADO", l.ordem},
                  {"NUMERO_LOTE", 1},
                  {"SEQUENCIA", l.sequencia},
                  {"DATA", Value(dia)},
                  {"DATA_ENCERRAMENTO", encerrado ? Value(at(dia, 17, 45)) : kNull},
                  {"USUARIO_ENCERRAMENTO", encerrado ? text("ADMIN") : kNull},
                  {"PESAGENS_IMPORTADAS", 0},
                  {"DATA_LIBERACAO_FAT", kNull},
                  {"DATA_INICIO", encerrado ? Value(at(dia, 7)) : kNull},
                  {"DATA_FIM", encerrado ? Value(at(dia, 9, 30)) : kNull},
                  {"QTDE_MORTOS_VIAGEM", encerrado ? Value(0) : kNull},
                  {"QTDE_MORTOS_SEQUESTRO", encerrado ? Value(0) : kNull}});
        for (const ScheduleRow& r : l.escala)
            s.insert(QStringLiteral("KARVO_PEC.LOTE_ABATE_CURRAL"),
                     {{"ID_LOTE_ABATE", l.id},
                      {"ID_ITEM_RECEBIMENTO_GADO", r.item},
                      {"ID_CURRAL", r.curral},
                      {"QUANTIDADE", r.quantidade},
                      {"QUANTIDADE_MORTO", r.mortos}});
    }
}

// One animal with the weights of its two halves. The typification is that of the carcass; the
// destination is not listed, as seedWeighings gives all of these animals kDestinoMercado.
struct Weighing {
    int especie;
    double peso1, peso2;
    int tipificacao;
};

// Weighings made on this module's screen (origin M): the grid classified them by the weight less
// company 1's discount.
void seedWeighings(Seeder& s, const QDate& d, const QString& workstation)
{
    struct Batch {
        int lote;
        QDate dia;
        int endereco;
        int liberado;
        QVector<Weighing> pesagens;
    };
    // The order of the two batches matters: the price and total further down read batches[1] as
    // the closed lot. That batch has six animals, the six head scheduled for lot 1005, and its
    // date offset must stay equal to that lot's -2.
    const Batch batches[] = {
        {kLotePesado,
         d,
         kEnderecoTrilho01,
         0,
         {{kNovilha, 105.40, 106.10, 2},
          {kNovilha, 98.75, 99.30, 2},
          {kNovilha, 112.00, 110.85, 1},
          {kNovilho, 131.20, 129.90, 2}}},
        {kLoteEncerrado,
         d.addDays(-2),
         kEnderecoTrilho02,
         1,
         {{kBoi, 128.40, 127.60, 1},
          {kBoi, 140.20, 139.80, 2},
          {kBoi, 151.50, 150.90, 1},
          {kBoi, 119.90, 121.30, 2},
          {kBoi, 160.30, 158.70, 1},
          {kBoi, 133.00, 134.60, 2}}},
    };
    // This figure and the tare of 1.5 written below repeat the PARAMETROS row of company 1. If
    // they drift apart, the stored weighings no longer agree with the company's own settings.
    const double desconto = 2.0; // company 1's PERC_DESCONTO_ACERTO_PRECO
    // The weighing id runs on over both batches, 1 to 10, while the sequence starts again in each
    // lot. The sequence also numbers the halves: the third animal of a lot has carcasses 5 and 6.
    int id = 0;
    for (const Batch& b : batches) {
        int sequencia = 0;
        for (const Weighing& w : b.pesagens) {
            ++id;
            ++sequencia;
            // The discount can change the class. The third animal of the closed lot weighs 151.50
            // + 150.90 = 302.40, which would be class 3 (300.01 to 450); less 2 percent it is
            // 296.352 and falls in class 2 (150.01 to 300). The halves themselves are stored
            // without the discount.
            const double total = w.peso1 + w.peso2;
            const double pesoClassificacao = total - desconto * total / 100.0;
            s.insert(QStringLiteral("KARVO_PEC.CARCACA_PESAGEM"),
                     {{"ID_CARCACA_PESAGEM", id},
                      {"ID_LOTE_ABATE", b.lote},
                      {"CARCACA1", 2 * sequencia - 1},
                      {"PESO1", w.peso1},
                      {"CARCACA2", 2 * sequencia},
                      {"PESO2", w.peso2},
                      {"ID_ESPECIE_GADO", w.especie},
                      {"ID_CLASSIFICACAO_PESAGEM", classFor(w.especie, kEmpresa1, pesoClassificacao)},
                      {"ID_QUALIDADE_CARCACA", 1},
                      {"ID_TIPIFICACAO_GADO", kDestinoMercado},
                      {"ID_TIPIFICACAO_GADO_B", kNull},
                      {"ID_TIPIFICACAO_CARCACA", w.tipificacao},
                      {"ID_ENDERECO_ALMOXARIFADO", b.endereco},
                      {"ID_ENDERECO_ALMOXARIFADO_B", kNull},
                      {"ID_OCORRENCIA_ABATE", kNull},
                      {"ORIGEM", text("M")},
                      {"MODIFICADO", 0},
                      {"TARA", 1.5},
                      {"NOME_TERMINAL", Value(workstation)},
                      {"PERCENTUAL_DESCONTO_PESO", desconto},
                      {"LIBERADO_ENTRADA", b.liberado}});
            // The record itself comes from the database; the screen then stamps the weighing times.
            Query q(s.db());
            // This has to follow the insert of the weighing, since it updates a slaughter record
            // that exists only from then on; without the record the UPDATE would match nothing and
            // raise no error.
            q.add(QStringLiteral("UPDATE KARVO_PEC.REGISTRO_ABATE SET DATA_PESAGEM_BANDA_A = :A,"));
            q.add(QStringLiteral("       DATA_PESAGEM_BANDA_B = :B, SEQUENCIA_ABATE = :SEQUENCIA"));
            q.add(QStringLiteral(" WHERE ID_CARCACA_PESAGEM = :ID"));
            // Halves are one minute apart and so are consecutive animals: the first is stamped
            // 07:07 and 07:08, the second 07:09 and 07:10. All stay within the hour for the
            // sequences used here, the highest being 6 with 07:17 and 07:18.
            q.bindDateTime(QStringLiteral("A"), at(b.dia, 7, 5 + 2 * sequencia));
            q.bindDateTime(QStringLiteral("B"), at(b.dia, 7, 6 + 2 * sequencia));
            q.bindNumber(QStringLiteral("SEQUENCIA"), sequencia);
            q.bindNumber(QStringLiteral("ID"), id);
            q.execSql();
        }
    }

    // The closed lot was priced when it was closed, and settled with its farmer since.
    double pesoTotal = 0;
    // Adds up the gross weights, without the discount used for classifying. The six animals give
    // 256.00 + 280.00 + 302.40 + 241.20 + 319.00 + 267.60 = 1666.20 kg.
    for (const Weighing& w : batches[1].pesagens)
        pesoTotal += w.peso1 + w.peso2;
    // Summing doubles leaves tiny binary remainders, so the total is rounded to three decimals
    // before it is stored and priced. The value is then rounded to cents: 1666.20 * 21.00 =
    // 34990.20. The price repeats the one in the lot's purchase order.
    pesoTotal = std::round(pesoTotal * 1000.0) / 1000.0;
    const QDate diaEncerrado = d.addDays(-2);
    s.insert(QStringLiteral("KARVO_PEC.PRECO_LOTE_ABATE"),
             {{"ID_LOTE_ABATE", kLoteEncerrado},
              {"CODIGO_EMPRESA", kEmpresa1},
              {"QTDE_CABECAS", int(batches[1].pesagens.size())},
              {"PESO_TOTAL", pesoTotal},
              {"PRECO_KG", 21.00},
              {"VALOR_TOTAL", std::round(pesoTotal * 21.00 * 100.0) / 100.0},
              {"DATA", Value(at(diaEncerrado, 17, 45))}});
    // The settlement belongs to farmer 101, the owner of lot 1005 in seedLots, and is dated the
    // day before d, after the lot's closing at 17:45 two days before.
    s.insert(QStringLiteral("KARVO_PEC.ACERTO"),
             {{"ID_ACERTO", 1},
              {"CODIGO_EMPRESA", kEmpresa1},
              {"ID_ENTIDADE", 101},
              {"DATA", Value(at(d.addDays(-1), 14))},
              {"ENCERRADO", 1},
              {"CANCELADO", 0}});
    s.insert(QStringLiteral("KARVO_PEC.ACERTO_LOTE"), {{"ID_ACERTO", 1}, {"ID_LOTE_ABATE", kLoteEncerrado}});
}

void seedImport(Seeder& s)
{
    struct Supplier {
        int codigo;
        int integracao;
        const char* razao;
        const char* cnpj;
    };
    const Supplier suppliers[] = {
        {301, 1, "BALANÇAS EXEMPLO AUTOMAÇÃO LTDA", "12345678000190"},
        {302, 2, "SISTEMAS DE PESAGEM MODELO S.A.", "98765432000110"},
    };
    // A supplier is written twice, as a supplier of the company and as an integration partner. The
    // two rows do not hold each other's key; they have the name and the CNPJ in common. The import
    // layouts name the supplier by its code, 301 or 302, and the code maps by the integration
    // number, 1 or 2.
    for (const Supplier& f : suppliers) {
        s.insert(QStringLiteral("KARVO_MAT.FORNECEDOR"),
                 {{"CODIGO_FORNECEDOR", f.codigo}, {"RAZAO_SOCIAL", text(f.razao)}, {"CGC", text(f.cnpj)}});
        s.insert(QStringLiteral("KARVO_VEN.FORNECEDOR_INTEGRACAO"),
                 {{"ID_FORNECEDOR_INTEGRACAO", f.integracao}, {"DESCRICAO", text(f.razao)}, {"CNPJ", text(f.cnpj)}});
    }
    // A supplier that sends no weighing files.
    s.insert(QStringLiteral("KARVO_MAT.FORNECEDOR"),
             {{"CODIGO_FORNECEDOR", 303},
              {"RAZAO_SOCIAL", text("TRANSPORTES RODOVIÁRIOS EXEMPLO LTDA")},
              {"CGC", text("66666666000155")}});

    // Each supplier's own codes for the system's ids (supplier 1 first, then supplier 2).
    struct MapTable {
        // The table and its two column names, with the pairs for both suppliers. In a pair the
        // supplier's code comes first and the system's id second; swapping them would still
        // insert, but with wrong translations.
        const char* table;
        const char* origem;
        const char* id;
        QVector<QPair<int, int>> s1, s2;
    };
    const MapTable maps[] = {
        {"KARVO_PEC.ESPECIE_GADO_INTEGRA",
         "ID_ESPECIE_GADO_ORIGEM",
         "ID_ESPECIE_GADO",
         {{10, kBoi}, {20, kVaca}, {30, kNovilha}, {40, kTouro}, {50, kNovilho}},
         {{101, kBoi}, {102, kVaca}, {103, kNovilha}, {104, kTouro}, {105, kNovilho}}},
        {"KARVO_PEC.TIPIFICACAO_GADO_INTEGRA",
         "ID_TIPIFICACAO_GADO_ORIGEM",
         "ID_TIPIFICACAO_GADO",
         {{1, kDestinoMercado},
          {2, kDestinoExportacao},
          {3, kDestinoConserva},
          {8, kDestinoMortosViagem},
          {9, kDestinoMortosSequestro}},
         {{11, kDestinoMercado},
          {12, kDestinoExportacao},
          {13, kDestinoConserva},
          {18, kDestinoMortosViagem},
          {19, kDestinoMortosSequestro}}},
        {"KARVO_PEC.TIPIFICACAO_CARCACA_INTEGRA",
         "ID_TIPIFICACAO_CARCACA_ORIGEM",
         "ID_TIPIFICACAO_CARCACA",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
         {{21, 1}, {22, 2}, {23, 3}, {24, 4}}},
        {"KARVO_PEC.QUALIDADE_CARCACA_INTEGRA",
         "ID_QUALIDADE_CARCACA_ORIGEM",
         "ID_QUALIDADE_CARCACA",
         {{1, 1}, {2, 2}, {3, 3}},
         {{31, 1}, {32, 2}, {33, 3}}},
        {"KARVO_PEC.IDADE_INTEGRA",
         "ID_IDADE_ORIGEM",
         "ID_IDADE",
         {{0, kIdadeBase + 1}, {2, kIdadeBase + 2}, {4, kIdadeBase + 3}, {6, kIdadeBase + 4}, {8, kIdadeBase + 5}},
         {{40, kIdadeBase + 1},
          {42, kIdadeBase + 2},
          {44, kIdadeBase + 3},
          {46, kIdadeBase + 4},
          {48, kIdadeBase + 5}}},
    };
    for (const MapTable& m : maps) {
        const QString table = QLatin1String(m.table);
        for (int fornecedor : {1, 2}) {
            for (const auto& [origem, id] : (fornecedor == 1 ? m.s1 : m.s2)) {
                // These rows do not pass through the row writer, so the names are not checked
                // against the definition first. Names cannot be bound and are put into the text
                // from the constants above, while the values are bound. Supplier 1's pair {4, 13}
                // in the age map reads as: its code 4 is age id 13.
                Query q(s.db());
                q.add(QStringLiteral("INSERT INTO %1 (ID_FORNECEDOR_INTEGRACAO, %2, %3)")
                          .arg(table, QLatin1String(m.origem), QLatin1String(m.id)));
                q.add(QStringLiteral("VALUES (:F, :O, :I)"));
                q.bindNumber(QStringLiteral("F"), fornecedor);
                q.bindNumber(QStringLiteral("O"), origem);
                q.bindNumber(QStringLiteral("I"), id);
                q.execSql();
            }
        }
    }

    // Company 1 reads delimited files with both halves on one line; company 2 fixed-width files
    // with one half per line, and checks the number of animals against the heads received.
    s.insert(QStringLiteral("KARVO_PEC.IMPORTACAO_CARCACA"),
             {{"ID_IMPORTACAO_CARCACA", 1},
              {"CODIGO_EMPRESA", kEmpresa1},
              {"FORMATO_ARQUIVO", text("C")},
              {"VALIDAR_QUANTIDADE_CABECAS", 0},
              {"ID_ESPECIE_PADRAO", kBoi},
              {"ID_TIPIFICACAO_GADO_PADRAO", kDestinoMercado},
              {"ID_TIPIFICACAO_CARCACA_PADRAO", 1},
              {"ID_QUALIDADE_PADRAO", 1},
              {"ID_IDADE_PADRAO", kIdadeBase + 1},
              {"ID_ENDERECO_PADRAO", kEnderecoTrilho01},
              {"CODIGO_FORNECEDOR", 301},
              {"IDADE_MESES_ABAIXO", 30},
              {"ID_IDADE", kIdadeBase + 1},
              {"FEMEA_MESES_ACIMA", 36},
              {"ID_ESPECIE_FEMEA_REC_IDADE", kNovilha},
              {"ID_ESPECIE_FEMEA", kVaca},
              {"MACHO_MESES_ACIMA", 36},
              {"ID_ESPECIE_MACHO_REC_IDADE", kNovilho},
              {"ID_ESPECIE_MACHO", kBoi}});
    // Unlike company 1, this layout counts the animals against the heads received, falls back to
    // age id 13 and typification 2, and puts them by default on a rail of company 2's own
    // warehouse. An address of company 1 here would mix the two units.
    s.insert(QStringLiteral("KARVO_PEC.IMPORTACAO_CARCACA"),
             {{"ID_IMPORTACAO_CARCACA", 2},
              {"CODIGO_EMPRESA", kEmpresa2},
              {"FORMATO_ARQUIVO", text("B")},
              {"VALIDAR_QUANTIDADE_CABECAS", 1},
              {"ID_ESPECIE_PADRAO", kBoi},
              {"ID_TIPIFICACAO_GADO_PADRAO", kDestinoMercado},
              {"ID_TIPIFICACAO_CARCACA_PADRAO", 2},
              {"ID_QUALIDADE_PADRAO", 1},
              {"ID_IDADE_PADRAO", kIdadeBase + 3},
              {"ID_ENDERECO_PADRAO", kEnderecoU2Trilho01},
              {"CODIGO_FORNECEDOR", 302},
              {"IDADE_MESES_ABAIXO", 24},
              {"ID_IDADE", kIdadeBase + 1},
              {"FEMEA_MESES_ACIMA", 36},
              {"ID_ESPECIE_FEMEA_REC_IDADE", kNovilha},
              {"ID_ESPECIE_FEMEA", kVaca},
              {"MACHO_MESES_ACIMA", 36},
              {"ID_ESPECIE_MACHO_REC_IDADE", kNovilho},
              {"ID_ESPECIE_MACHO", kBoi}});
    // One counter serves both layouts because it is the key of the table: the delimited fields
    // take 1 to 11 and the fixed-width ones 12 to 22.
    int campo = 0;
    // A delimited field has a column number and null positions; in the next loop a fixed-width
    // field has positions and a null column number.
    for (int i = 0; i < int(std::size(kCsvFields)); ++i)
        s.insert(QStringLiteral("KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS"),
                 {{"ID_IMPORTACAO_CARCACA_CAMPOS", ++campo},
                  {"ID_IMPORTACAO_CARCACA", 1},
                  {"IMPORTAR", 1},
                  {"NOME_CAMPO", text(kCsvFields[i])},
                  {"POSICAO_CSV", i + 1},
                  {"POSICAO_INICIAL", kNull},
                  {"POSICAO_FINAL", kNull}});
    for (const FixedField& f : kFixedFields)
        s.insert(QStringLiteral("KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS"),
                 {{"ID_IMPORTACAO_CARCACA_CAMPOS", ++campo},
                  {"ID_IMPORTACAO_CARCACA", 2},
                  {"IMPORTAR", f.importar},
                  {"NOME_CAMPO", text(f.nome)},
                  {"POSICAO_CSV", kNull},
                  {"POSICAO_INICIAL", f.inicial},
                  {"POSICAO_FINAL", f.final}});
}

// Lot number (the lot's slaughter sequence) of a demo lot, checked against the date.
int lotSequence(Database& db, int lote, const QDate& date)
{
    Query q(db);
    q.add(QStringLiteral("SELECT SEQUENCIA, DATA FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :LOTE"));
    q.bindNumber(QStringLiteral("LOTE"), lote);
    q.open();
    // A missing lot and a lot on another date end in the same error. Without the check a sample
    // file could carry a date on which its lot is not scheduled. The emptiness test comes first,
    // so the date is read only when there is a row.
    if (q.isEmpty() || q.value(QStringLiteral("DATA")).toDateTime().date() != date)
        throw Error(QStringLiteral("O lote de demonstração %1 não está programado para %2; crie a demonstração "
                                   "para essa data antes de gravar os arquivos de exemplo.")
                        .arg(lote)
                        .arg(date.toString(QStringLiteral("dd/MM/yyyy"))));
    return int(q.value(QStringLiteral("SEQUENCIA")).toInteger());
}

void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    // The file is opened without text mode, so the CR LF pairs below are written as they stand on
    // every platform; text mode on Windows would turn each LF into a further CR LF. An existing
    // file is replaced.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(path), f.errorString()));
    // The scales write Windows text files; everything here is plain ASCII.
    const QByteArray data = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    // A write that fails returns -1 and a partial one a smaller count; both differ from the size
    // and are reported.
    if (f.write(data) != data.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(path), f.errorString()));
}

QString fixedNumber(int value, int width)
{
    // Pads with zeros on the left, 1 in width 4 giving 0001. The width is a minimum: a longer
    // number is not cut and would push the following fields out of their positions.
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

// A weight as the fixed-width scale writes it: zero-padded, decimal comma.
QString fixedWeight(double value, int width)
{
    // The number is formatted with a point whatever the system's locale, which makes the
    // replacement dependable: 99.85 in width 8 becomes 00099,85. As with fixedNumber, a value too
    // long for the width is not shortened.
    QString s = QString::number(value, 'f', 2).replace(QChar(u'.'), QChar(u','));
    return s.rightJustified(width, QChar(u'0'));
}

} // namespace

bool hasData(Database& db)
{
    // Asked first because a database without the schema has no company table, and counting its
    // rows would fail instead of answering no.
    if (installedSchemaVersion(db) == 0)
        return false;
    Query q(db);
    q.add(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA"));
    q.open();
    return q.value(0).toNumber() > 0;
}

void seedDemo(Database& db, const DemoOptions& options)
{
    // Migrating comes before the emptiness check and outside the seeding transaction, so an empty
    // database gets its tables first and a refused one has still been brought up to date.
    migrate(db);
    if (hasData(db))
        throw Error(QStringLiteral("O banco de dados já tem empresas cadastradas; a demonstração só é criada "
                                   "num banco vazio."));
    const QDate d = options.slaughterDate.isValid() ? options.slaughterDate : QDate::currentDate();
    // Trimmed and upper-cased, the same form pointDemoScaleAt uses to find the station again. A
    // blank name falls back to the name of this machine's station.
    const QString workstation
        = options.workstation.trimmed().isEmpty() ? nomeEstacao() : options.workstation.trimmed().toUpper();
    Transaction tx(db);
    Seeder s(db);
    // The order of the steps follows their references: species and classes before lots and
    // weighings, production lines before lots, addresses before weighings and import defaults. The
    // same d goes to the dated steps so that their offsets agree.
    seedCompanies(s, options, workstation);
    seedReferenceTables(s);
    seedColdStore(s, d);
    seedLots(s, d);
    seedWeighings(s, d, workstation);
    seedImport(s);
    // Keys were written explicitly; what the screens draw from the sequences comes after them.
    schema::advanceSequences(db, schema::definition());
    // From here on the demo rows are permanent, and hasData refuses a second seeding.
    tx.commit();

    // The closed lot carries its quarter pieces, as a finished closing leaves it (each call
    // commits on its own, as the closing's do).
    Query pesagens(db);
    pesagens.setSql(QStringLiteral("SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM "
                                   "WHERE ID_LOTE_ABATE = %1 AND ORIGEM = 'M' ORDER BY ID_CARCACA_PESAGEM")
                        .arg(kLoteEncerrado));
    pesagens.open();
    // The ids are collected and the query closed before the first call, so that no cursor is open
    // on the weighings while the calls below write and commit.
    QVector<double> ids;
    for (pesagens.first(); !pesagens.eof(); pesagens.next())
        ids << pesagens.value(0).toNumber();
    pesagens.close();
    for (double id : std::as_const(ids))
        geraQuarteioPesagemCarcaca(db, id, 0);
    // Comes last, so that the statistics cover the quarter pieces as well as the seeded rows.
    refreshStatistics(db);
}

QStringList writeSampleFiles(Database& db, const QString& folder, const QDate& slaughterDate)
{
    // Must come out as the date the demo was seeded for. Both default to the current day, so a
    // demo made yesterday without a date needs that date passed here, or lotSequence refuses it.
    const QDate d = slaughterDate.isValid() ? slaughterDate : QDate::currentDate();
    // Ten characters, the width of positions 5 to 14 in the fixed layout.
    const QString data = d.toString(QStringLiteral("dd/MM/yyyy"));
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));

    // Delimited, company 1: sequence;date;lot;species;destination;typification;quality;age;weight
    // A;weight B;selected
    const int loteCsv = lotSequence(db, kLoteCsv, d);
    QStringList csv;
    int sequencia = 0;
    for (const CsvAnimal& a : kCsvAnimals) {
        // The first line reads 1;date;1;10;1;2;1;4;128.40;127.90; with a decimal point and nothing
        // after the last semicolon, since the animal is not selected. An unselected animal still
        // writes its empty column, so the lines all have eleven.
        csv << QStringList{QString::number(++sequencia),
                           data,
                           QString::number(loteCsv),
                           QString::number(a.especie),
                           QString::number(a.destino),
                           QString::number(a.tipificacao),
                           QString::number(a.qualidade),
                           QString::number(a.idade),
                           QString::number(a.peso1, 'f', 2),
                           QString::number(a.peso2, 'f', 2),
                           a.selecionado ? QStringLiteral("X") : QString()}
                   .join(QChar(u';'));
    }
    const QString csvPath
        = dir.absoluteFilePath(QStringLiteral("pesagem_lote%1_empresa%2.csv").arg(kLoteCsv).arg(kEmpresa1));
    writeLines(csvPath, csv);

    // Fixed-width, company 2: one line per half, in the order the halves pass the scale.
    const int loteFixo = lotSequence(db, kLoteFixo, d);
    QStringList fixed;
    sequencia = 0;
    for (const FixedAnimal& a : kFixedAnimals) {
        ++sequencia;
        // Both halves carry the same sequence number, which is what ties them together, with half
        // A written first. The twelve animals make 24 lines.
        for (double peso : {a.pesoA, a.pesoB}) {
            // The pieces follow kFixedFields, with two blanks holding the place of the
            // typification that is not imported. Apart from the date, the first line is 0001,
            // date, 001, 101, 11, two blanks, 31, 44 and 00131,20.
            fixed << fixedNumber(sequencia, 4) + data + fixedNumber(loteFixo, 3) + fixedNumber(a.especie, 3)
                    + fixedNumber(a.destino, 2) + QStringLiteral("  ") + fixedNumber(a.qualidade, 2)
                    + fixedNumber(a.idade, 2) + fixedWeight(peso, 8);
        }
    }
    const QString fixedPath
        = dir.absoluteFilePath(QStringLiteral("pesagem_lote%1_empresa%2.txt").arg(kLoteFixo).arg(kEmpresa2));
    writeLines(fixedPath, fixed);
    // The delimited file of company 1 comes first, then the fixed-width file of company 2.
    return {csvPath, fixedPath};
}

// Changes the rows of one station in both companies, since the WHERE names no company. A station
// without a scale row is not created: the UPDATE then changes nothing and gives no error.
void pointDemoScaleAt(Database& db, const QString& workstation, const QString& port, const QString& format)
{
    Query q(db);
    q.add(QStringLiteral("UPDATE KARVO_PCP.PARAMETRO_BALANCA SET PORTA = :PORTA, FORMATO_QUADRO = :FORMATO,"));
    q.add(QStringLiteral("       VELOCIDADE = 9600, CASAS_DECIMAIS = 2 WHERE ESTACAO = :ESTACAO"));
    q.bindText(QStringLiteral("PORTA"), port);
    q.bindText(QStringLiteral("FORMATO"), format);
    q.bindText(QStringLiteral("ESTACAO"),
               workstation.trimmed().isEmpty() ? nomeEstacao() : workstation.trimmed().toUpper());
    q.execSql();
}

} // namespace karvo::server
