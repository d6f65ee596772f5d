// Readable programmings on every registered model: export then import gives the
// same bytes for any image, a text carries every field of the catalogue, and a
// bad text is refused whole with its line number.
#include "comum/impressao_qt.h"
#include "imagem/tarquivoprogramacao.h"
#include "modelos/tregistromodelos.h"
#include "modelos/ttextoprogramacao.h"
#include "tmodeloscli.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace T = TTextoProgramacao;

QList<TModelo> modelosRegistrados()
{
    registraModelosCli();
    QList<TModelo> l;
    for (const TDescritorModelo* d : TRegistroModelos::todos())
        l << d->modelo;
    return l;
}

// Random bytes everywhere but the identity (product and version of the factory image);
// with `alfabeto`, drawn from it only.
QByteArray aleatoria(const TDescritorModelo& d, quint32 semente, const QByteArray& alfabeto = {})
{
    QRandomGenerator rng(semente);
    QByteArray b(d.arquivo.tamanho, '\0');
    for (char& c : b)
        c = alfabeto.isEmpty() ? char(rng.bounded(256)) : alfabeto.at(rng.bounded(int(alfabeto.size())));
    const QByteArray fabrica = d.imagemFabrica(0);
    b.replace(0, 4, fabrica.left(4));
    b.replace(d.arquivo.offsetVersao, d.arquivo.larguraVersao, fabrica.mid(d.arquivo.offsetVersao, d.arquivo.larguraVersao));
    return b;
}

QList<TCampo> catalogo(const TDescritorModelo& d, int bastidor)
{
    return d.camposTexto ? d.camposTexto(bastidor) : d.camposComparaveis(bastidor);
}

class TextoModelo : public ::testing::TestWithParam<TModelo>
{
protected:
    void SetUp() override
    {
        registraModelosCli();
        d = TRegistroModelos::porModelo(GetParam());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->imagemFabrica);
    }
    QList<int> bastidores() const { return d->comBastidores ? QList<int>{0, 3} : QList<int>{0}; }
    const TDescritorModelo* d = nullptr;
};

TEST_P(TextoModelo, IdaEVoltaDaOsMesmosBytes)
{
    for (int bastidor : bastidores())
        for (quint32 semente : {1u, 77u, 5u}) {
            SCOPED_TRACE(testing::Message() << "bastidor " << bastidor << ", semente " << semente);
            // Seed 5: digits, FF, '*', '#' and extension numbers, near what the
            // number fields take, so that values almost reading back occur.
            const QByteArray quaseNumeros = QByteArray::fromHex("000102030405060708090A2A23FFFFFF14191F20");
            const QByteArray imagem = aleatoria(*d, semente + quint32(bastidor), semente == 5 ? quaseNumeros : QByteArray());
            const QString texto = T::exporta(*d, bastidor, imagem);
            ASSERT_TRUE(T::eTexto(texto.toUtf8()));

            // Onto the same image: the same bytes, every field of the catalogue named once.
            const T::TImportacao r = T::importa(texto.toUtf8(), &imagem);
            ASSERT_TRUE(r.ok()) << qPrintable(r.erro);
            EXPECT_EQ(r.modelo, d);
            EXPECT_EQ(r.bastidor, bastidor);
            EXPECT_TRUE(r.imagem == imagem);
            QSet<QString> chaves;
            for (const TCampo& c : catalogo(*d, bastidor))
                chaves.insert(c.chave);
            EXPECT_EQ(r.edicoes.size(), chaves.size());

            // Onto the factory image: every field takes the text's bytes, every
            // other byte stays the factory's.
            const T::TImportacao f = T::importa(texto.toUtf8());
            ASSERT_TRUE(f.ok()) << qPrintable(f.erro);
            QByteArray esperada = d->imagemFabrica(bastidor);
            for (const TCampo& c : catalogo(*d, bastidor))
                esperada.replace(c.endereco, c.largura, c.de(imagem));
            ASSERT_EQ(f.imagem.size(), esperada.size());
            int primeiro = -1;
            for (int i = 0; i < esperada.size() && primeiro < 0; ++i)
                if (f.imagem.at(i) != esperada.at(i))
                    primeiro = i;
            EXPECT_EQ(primeiro, -1) << "primeiro byte diferente: " << primeiro;
        }
}

// The text of what differs from the factory: only those fields (and those
// sharing their bytes), and on its own it makes the same image again.
TEST_P(TextoModelo, SoAsAlteracoesRefazemAImagem)
{
    for (int bastidor : bastidores()) {
        SCOPED_TRACE(testing::Message() << "bastidor " << bastidor);
        const QByteArray fabrica = d->imagemFabrica(bastidor);
        auto linhasDeCampo = [](const QString& texto) {
            QStringList r;
            for (const QString& l : texto.split('\n'))
                if (l.contains(" = ") && !l.startsWith("modelo") && !l.startsWith("versao") && !l.startsWith("data")
                    && !l.startsWith("bastidor"))
                    r << l.section(" = ", 0, 0);
            return r;
        };
        EXPECT_TRUE(linhasDeCampo(T::exportaAlteracoes(*d, bastidor, fabrica)).isEmpty());

        // Random bytes in about twenty fields spread over the catalogue, the last one too.
        const QList<TCampo> campos = catalogo(*d, bastidor);
        QRandomGenerator rng(7u + quint32(bastidor));
        QByteArray imagem = fabrica;
        QSet<QString> mudadas;
        QList<qsizetype> escolhidos;
        for (qsizetype i = 0; i < campos.size(); i += qMax<qsizetype>(1, campos.size() / 20))
            escolhidos << i;
        escolhidos << campos.size() - 1;
        for (qsizetype i : escolhidos) {
            const TCampo& c = campos.at(i);
            for (int k = 0; k < c.largura; ++k)
                imagem[c.endereco + k] = char(rng.bounded(256));
            if (c.de(imagem) != c.de(fabrica))
                mudadas.insert(c.chave);
        }
        ASSERT_GT(mudadas.size(), 3);
        const QString texto = T::exportaAlteracoes(*d, bastidor, imagem);
        const QStringList chaves = linhasDeCampo(texto);
        for (const QString& k : mudadas)
            EXPECT_TRUE(chaves.contains(k)) << qPrintable(k);
        // Every line names a field whose bytes meet a changed byte.
        for (const QString& k : chaves) {
            bool toca = false;
            for (const TCampo& c : campos)
                if (c.chave == k)
                    for (int a = c.endereco; a < c.endereco + c.largura; ++a)
                        toca = toca || imagem.at(a) != fabrica.at(a);
            EXPECT_TRUE(toca) << qPrintable(k);
        }
        const T::TImportacao r = T::importa(texto.toUtf8());
        ASSERT_TRUE(r.ok()) << qPrintable(r.erro);
        EXPECT_TRUE(r.imagem == imagem);
        EXPECT_EQ(r.edicoes.size(), chaves.size());
    }
}

// The factory image reads as text: the pages' values, not only bytes.
TEST_P(TextoModelo, ValoresLegiveisNaProgramacaoDeFabrica)
{
    const QByteArray fabrica = d->imagemFabrica(0);
    const QStringList linhas = T::exporta(*d, 0, fabrica).split('\n', Qt::SkipEmptyParts);
    int legiveis = 0;
    for (const QString& l : linhas)
        if (l.contains(" = ") && !l.contains("<hex") && !l.startsWith("modelo") && !l.startsWith("versao")
            && !l.startsWith("data") && !l.startsWith("bastidor"))
            ++legiveis;
    EXPECT_GT(legiveis, 0) << qPrintable(linhas.mid(0, 12).join('\n'));
    const T::TImportacao r = T::importa(linhas.join('\n').toUtf8(), &fabrica);
    ASSERT_TRUE(r.ok()) << qPrintable(r.erro);
    EXPECT_TRUE(r.imagem == fabrica);
}

INSTANTIATE_TEST_SUITE_P(Registrados, TextoModelo, ::testing::ValuesIn(modelosRegistrados()),
                         [](const ::testing::TestParamInfo<TModelo>& i) {
                             return TRegistroModelos::porModelo(i.param)->modeloSimulador.toStdString();
                         });

TEST(Texto, CabecalhoERodape)
{
    registraModelosCli();
    const TDescritorModelo& d = *TRegistroModelos::porModelo(tmCondominio);
    const QDateTime quando(QDate(2026, 12, 13), QTime(14, 32, 30));
    const QStringList linhas = T::exporta(d, 2, d.imagemFabrica(2), quando).split('\n');
    ASSERT_GT(linhas.size(), 8);
    EXPECT_EQ(linhas.mid(0, 5), (QStringList{QString::fromUtf8("# rozavorovir programação"),
                                             "modelo = TRIVANO 48/64/144", "versao = 003", "bastidor = 2",
                                             "data = 2026-12-13T14:32:30"}));
    EXPECT_EQ(linhas.at(linhas.size() - 2), "# fim");
    EXPECT_EQ(linhas.last(), "");
    // The factory password as bytes (its page shows it masked), with where it is edited.
    EXPECT_TRUE(linhas.contains(QString::fromUtf8(
        "SenhaRozavorovir[b2:0] = <hex 07 02 04 08>  # Configurações gerais | Sistema | Senha de sistema")))
        << qPrintable(linhas.filter("SenhaRozavorovir").join('\n'));
    EXPECT_FALSE(T::eTexto(d.imagemFabrica(0)));
    EXPECT_TRUE(T::eTexto(QByteArray("\xEF\xBB\xBF\n") + linhas.join('\n').toUtf8()));
}

// A model that hands out the fields it keeps gets its catalogue made once; the
// fields it hands out next (another numbering, other cabinets) name the lines
// at once, never the old catalogue.
TEST(Texto, CamposGuardadosPeloModeloValemAteMudarem)
{
    registraModelosCli();
    TDescritorModelo d = *TRegistroModelos::porModelo(tmCondominio32);
    const QList<TCampo> todos = catalogo(d, 0);
    ASSERT_GT(todos.size(), 10);
    auto guardados = std::make_shared<QList<TCampo>>(todos.mid(0, 5));
    d.camposTexto = [guardados](int) { return *guardados; };
    const QByteArray imagem = d.imagemFabrica(0);
    auto chaves = [&] {
        QStringList r;
        for (const QString& l : T::exporta(d, 0, imagem).split('\n'))
            if (l.contains("  # "))
                r << l.section(" = ", 0, 0);
        return r;
    };
    QStringList esperadas;
    for (const TCampo& c : todos.mid(0, 5))
        esperadas << c.chave;
    EXPECT_EQ(chaves(), esperadas);
    EXPECT_EQ(chaves(), esperadas);
    // The same number of fields, others: a catalogue kept by size or by model would show the old keys.
    *guardados = todos.mid(5, 5);
    esperadas.clear();
    for (const TCampo& c : todos.mid(5, 5))
        esperadas << c.chave;
    EXPECT_EQ(chaves(), esperadas);
}

// A condominium position's category byte is the extension's category and the
// trunk's: a trunk's value typed by name lands on the shared byte.
TEST(Texto, CamposQueDividemOsBytes)
{
    registraModelosCli();
    const TDescritorModelo& d = *TRegistroModelos::porModelo(tmCondominio);
    const QByteArray base = d.imagemFabrica(0);
    QString texto = T::exporta(d, 0, base);
    QStringList linhas = texto.split('\n');
    const qsizetype i = linhas.indexOf(QRegularExpression("^ConfigCategoria\\[b0:40\\] = .*"));
    ASSERT_GE(i, 0);
    linhas[i] = QString::fromUtf8("ConfigCategoria[b0:40] = Em comunicação");
    const T::TImportacao r = T::importa(linhas.join('\n').toUtf8(), &base);
    ASSERT_TRUE(r.ok()) << qPrintable(r.erro);
    const TCampo* c = nullptr;
    for (const TEdicaoImagem::TEdicao& e : r.edicoes)
        if (e.campo.chave == "ConfigCategoria[b0:40]")
            c = &e.campo;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pagina, "Troncos");
    EXPECT_NE(r.imagem.mid(c->endereco, 1), base.mid(c->endereco, 1));
    // Exported again, the byte reads as the trunk's value.
    EXPECT_TRUE(T::exporta(d, 0, r.imagem).contains(QString::fromUtf8("ConfigCategoria[b0:40] = Em comunicação  # Troncos")));
}

// Each bad text is refused at its line, with nothing returned.
TEST(Texto, LinhasRecusadas)
{
    registraModelosCli();
    const TDescritorModelo& d = *TRegistroModelos::porModelo(tmCondominio32);
    const QByteArray base = d.imagemFabrica(0);
    const QStringList bom = T::exporta(d, 0, base).split('\n');
    // Line numbers (1-based) of a few fields of the good text.
    auto linhaDe = [&](const QString& prefixo) {
        for (int i = 0; i < bom.size(); ++i)
            if (bom.at(i).startsWith(prefixo))
                return i;
        ADD_FAILURE() << "sem " << qPrintable(prefixo);
        return 0;
    };
    const int flash = linhaDe("TempFlash[");
    // Without cabinets the header has four lines: one removed, the first field is the fourth.
    const int primeiroCampo = 4;
    const int fim = int(bom.indexOf("# fim"));
    ASSERT_GT(fim, flash);
    const QString chaveFlash = bom.at(flash).section(" = ", 0, 0);

    struct Caso
    {
        const char* nome;
        std::function<void(QStringList&)> muda;
        int linha; // 1-based
        const char* trecho;
    };
    const Caso casos[] = {
        {"chave errada", [&](QStringList& l) { l[flash].replace("TempFlash[", "TempFlsh["); }, flash + 1,
         "chave desconhecida"},
        {"fora da faixa", [&](QStringList& l) { l[flash] = chaveFlash + " = 5000"; }, flash + 1,
         "\"5000\" seria gravado como \"900\""},
        {"arredondado", [&](QStringList& l) { l[flash] = chaveFlash + " = 150"; }, flash + 1,
         "\"150\" seria gravado como \"100\""},
        {"recusado pelo campo", [&](QStringList& l) { l[flash] = chaveFlash + " = 2x0"; }, flash + 1,
         "Tempo de flash inválido."},
        {"texto num campo só de bytes", [&](QStringList& l) { l[linhaDe("SenhaRozavorovir")] = "SenhaRozavorovir = 1234"; },
         linhaDe("SenhaRozavorovir") + 1, "<hex"},
        {"bytes a mais", [&](QStringList& l) { l[flash] = chaveFlash + " = <hex 02 02>"; }, flash + 1,
         "2 byte(s) para um campo de 1"},
        {"bytes mal escritos", [&](QStringList& l) { l[flash] = chaveFlash + " = <hex 0G>"; }, flash + 1,
         "bytes mal escritos"},
        {"chave repetida", [&](QStringList& l) { l.insert(fim, l[flash]); }, fim + 1, "já aparece na linha"},
        {"sem igual", [&](QStringList& l) { l.insert(flash, "TempFlash 5"); }, flash + 1, "chave = valor"},
        {"outro modelo", [](QStringList& l) { l[1] = "modelo = PABX ZEPH"; }, 2, "não é do modelo PABX ZEPH"},
        {"modelo desconhecido", [](QStringList& l) { l[1] = "modelo = TRIVANO 99"; }, 2, "modelo desconhecido"},
        {"outra versão", [](QStringList& l) { l[2] = "versao = 009"; }, 3, "versão 009"},
        {"versão inválida", [](QStringList& l) { l[2] = "versao = 0.0.2"; }, 3, "versão inválida"},
        {"sem versão", [](QStringList& l) { l.removeAt(2); }, primeiroCampo, "falta \"versao"},
        {"cabeçalho depois dos campos", [&](QStringList& l) { l.insert(flash, "modelo = TRIVANO 32 (MX-100)"); },
         flash + 1, "fora do cabeçalho"},
        {"bastidor num modelo sem bastidores", [](QStringList& l) { l.insert(3, "bastidor = 1"); }, 4,
         "não tem bastidores"},
        {"não é programação", [](QStringList& l) { l.removeFirst(); }, 1, "não é uma programação"},
        {"truncado", [&](QStringList& l) { l = l.mid(0, flash); }, flash + 1, "incompleto"},
        {"texto depois do fim", [&](QStringList& l) { l.insert(fim + 1, "x = 1"); }, fim + 2, "depois da linha"},
    };
    for (const Caso& c : casos) {
        QStringList linhas = bom;
        c.muda(linhas);
        const T::TImportacao r = T::importa(linhas.join('\n').toUtf8(), &base);
        EXPECT_FALSE(r.ok()) << c.nome;
        EXPECT_TRUE(r.erro.startsWith(QStringLiteral("linha %1: ").arg(c.linha))) << c.nome << ": " << qPrintable(r.erro);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << qPrintable(r.erro);
        EXPECT_TRUE(r.imagem.isEmpty() && r.edicoes.isEmpty() && !r.modelo) << c.nome;
    }

    // Typed values that read back as written are taken; a mere reformat ("200"
    // for "0200") too.
    {
        QStringList linhas = bom;
        linhas[flash] = chaveFlash + " = 300";
        const T::TImportacao r = T::importa(linhas.join('\n').toUtf8(), &base);
        ASSERT_TRUE(r.ok()) << qPrintable(r.erro);
        EXPECT_EQ(r.edicoes.at(flash - primeiroCampo).campo.chave, chaveFlash);
        EXPECT_EQ(r.edicoes.at(flash - primeiroCampo).bytes, QByteArray(1, '\x03'));
    }
    {
        const TDescritorModelo& cond = *TRegistroModelos::porModelo(tmCondominio);
        const QByteArray baseCond = cond.imagemFabrica(0);
        QStringList linhas = T::exporta(cond, 0, baseCond).split('\n');
        const qsizetype i = linhas.indexOf(QRegularExpression("^TempFlash\\[b0:0\\] = .*"));
        ASSERT_GE(i, 0);
        linhas[i] = "TempFlash[b0:0] = 0300";
        const T::TImportacao quatro = T::importa(linhas.join('\n').toUtf8(), &baseCond);
        linhas[i] = "TempFlash[b0:0] = 300";
        const T::TImportacao tres = T::importa(linhas.join('\n').toUtf8(), &baseCond);
        ASSERT_TRUE(quatro.ok() && tres.ok()) << qPrintable(quatro.erro + tres.erro);
        EXPECT_TRUE(quatro.imagem == tres.imagem);
        EXPECT_FALSE(tres.imagem == baseCond);
    }

    // A line that is not UTF-8 is told by its number; a cut text first.
    {
        QByteArray todo = bom.join('\n').toUtf8();
        const qsizetype em = todo.indexOf(chaveFlash.toUtf8());
        ASSERT_GE(em, 0);
        todo.insert(em + chaveFlash.size() + 3, "\xC3(\xFF");
        EXPECT_EQ(T::importa(todo, &base).erro, QStringLiteral("linha %1: a linha não está em UTF-8.").arg(flash + 1));
        const qsizetype fimDaLinha = todo.indexOf('\n', em);
        EXPECT_TRUE(T::importa(todo.left(fimDaLinha + 1), &base).erro.contains("incompleto"));
    }

    // Cut in the middle of a line (a copy that stopped short).
    const QByteArray todo = bom.join('\n').toUtf8();
    const T::TImportacao cortado = T::importa(todo.left(todo.size() / 2), &base);
    EXPECT_TRUE(cortado.erro.contains("incompleto")) << qPrintable(cortado.erro);

    // Another model's or cabinet's text where one is expected.
    const TDescritorModelo& cond = *TRegistroModelos::porModelo(tmCondominio);
    const QByteArray texto2 = T::exporta(cond, 2, cond.imagemFabrica(2)).toUtf8();
    const QByteArray baseCond = cond.imagemFabrica(0);
    EXPECT_EQ(T::importa(texto2, &baseCond, &cond, 0).erro, QString::fromUtf8("linha 4: o texto é do bastidor 2, não do 0."));
    EXPECT_EQ(T::importa(texto2, &baseCond, &d).erro,
              QString::fromUtf8("linha 2: o texto é do modelo TRIVANO 48/64/144, não do TRIVANO 32 (MX-100)."));
    EXPECT_TRUE(T::importa(texto2, &baseCond, &cond, 2).ok());
    // A cabinet the model cannot have (0 to 4).
    QByteArray texto5 = texto2;
    texto5.replace("bastidor = 2", "bastidor = 5");
    EXPECT_EQ(T::importa(texto5, &baseCond).erro,
              QString::fromUtf8("linha 4: o modelo TRIVANO 48/64/144 não tem o bastidor 5 (são 0 a 4)."));
    // A programming image of another model as base.
    EXPECT_TRUE(T::importa(texto2, &base).erro.startsWith("linha 2: a programação base não é do modelo"));
}

// PABX values typed by hand, one per way its pages show a value: the bytes
// they store, read back as typed; a value that would not read back is refused
// at its line.
TEST(Texto, ValoresDoPabxDigitados)
{
    registraModelosCli();
    const TDescritorModelo& d = *TRegistroModelos::porModelo(tmPabx);
    const QByteArray base = d.imagemFabrica(0);
    const QStringList bom = T::exporta(d, 0, base).split('\n');
    auto indice = [&](const QString& chave) {
        for (int i = 0; i < bom.size(); ++i)
            if (bom.at(i).startsWith(chave + " = "))
                return i;
        ADD_FAILURE() << "sem " << qPrintable(chave);
        return 0;
    };
    const QByteArray ff(1, '\xFF');
    const QByteArray entrada = QByteArray::fromHex("010203") + ff.repeated(16);
    const QByteArray segunda = QByteArray::fromHex("2A0405") + ff.repeated(16);

    struct Aceito
    {
        const char* chave;
        const char* valor;
        QByteArray bytes;
        const char* lido; // as exported again (the value itself when empty)
    };
    const Aceito aceitos[] = {
        {"NumFlexivel[20]", "305", QByteArray::fromHex("00030005"), ""},
        {"NumFlexivel[21]", "0", QByteArray::fromHex("00000000"), ""},
        {"NumSenha[20]", "4321", QByteArray::fromHex("04030201"), ""},
        {"NumHotline[20]", "(vazio)", ff.repeated(19), ""},
        {"NumChefeSecretaria[20]", "25", QByteArray::fromHex("19"), ""},
        {"NumChefeSecretaria[21]", "nenhuma", ff, ""},
        {"NumGrupo[20]", "3", QByteArray::fromHex("03"), ""},
        {"NumGrupo[21]", "007", QByteArray::fromHex("07"), "7"},
        {"NumAgendaParticular[20]", "123 *45", entrada + segunda + ff.repeated(19 * 7), ""},
        {"NumAgendaParticular[21]", "1 1234567890123456789", QByteArray::fromHex("01") + ff.repeated(18) + QByteArray::fromHex("01020304050607080900010203040506070809") + ff.repeated(19 * 7), ""},
        {"NumCallBack", "12 34", QByteArray::fromHex("0102FF0304") + ff.repeated(595), ""},
        {"BloqCaptura[20]", "01", QByteArray::fromHex("01"), ""},
        {"ConfigCategoria[20]", "01 00 00 00 00 00 A2", QByteArray::fromHex("010000000000A2"), ""},
    };
    QStringList linhas = bom;
    for (const Aceito& a : aceitos)
        linhas[indice(a.chave)] = QStringLiteral("%1 = %2").arg(a.chave, a.valor);
    const T::TImportacao r = T::importa(linhas.join('\n').toUtf8(), &base);
    ASSERT_TRUE(r.ok()) << qPrintable(r.erro);
    const QStringList lidas = T::exporta(d, 0, r.imagem).split('\n');
    for (const Aceito& a : aceitos) {
        SCOPED_TRACE(a.chave);
        const TEdicaoImagem::TEdicao* e = nullptr;
        for (const TEdicaoImagem::TEdicao& x : r.edicoes)
            if (x.campo.chave == a.chave)
                e = &x;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->bytes.toHex(' '), a.bytes.left(e->campo.largura).toHex(' '));
        const QString lido = QStringLiteral("%1 = %2  # ").arg(a.chave, *a.lido ? a.lido : a.valor);
        EXPECT_TRUE(lidas.at(indice(a.chave)).startsWith(lido)) << qPrintable(lidas.at(indice(a.chave)));
    }

    struct Recusado
    {
        const char* chave;
        const char* valor;
        const char* erro;
    };
    const Recusado recusados[] = {
        {"NumFlexivel[20]", "12345", "Número flexível inválido!"},
        {"NumSenha[20]", "12a4", "Número inválido!"},
        {"NumChefeSecretaria[20]", "40", "Secretária inválida!"},
        {"NumGrupo[20]", "256", "Valor inválido (0 a 255)!"},
        {"NumAgendaParticular[20]", "1 2 3 4 5 6 7 8 9 10", "Números demais para a tabela!"},
        {"NumAgendaParticular[20]", "1234567890123456789 1", "Número inválido na tabela: \"1234567890123456789\"!"},
        {"NumAgendaParticular[20]", "", "Sem número: escreva (vazio)."},
        {"NumSenha[20]", "", "Sem número: escreva (vazio)."},
        {"NumAgendaParticular[20]", "12  34", "Número inválido na tabela: \"\"!"},
        {"BloqCaptura[20]", "01 02", "São 1 byte(s) neste campo!"},
        {"BloqCaptura[20]", "1", "Bytes inválidos!"},
        {"BloqCaptura[20]", "0a", "\"0a\" seria gravado como \"0A\"."},
    };
    for (const Recusado& c : recusados) {
        QStringList l = bom;
        const int i = indice(c.chave);
        l[i] = QStringLiteral("%1 = %2").arg(c.chave, QString::fromUtf8(c.valor));
        const T::TImportacao x = T::importa(l.join('\n').toUtf8(), &base);
        EXPECT_EQ(x.erro, QStringLiteral("linha %1: %2: %3").arg(i + 1).arg(c.chave, QString::fromUtf8(c.erro)));
        EXPECT_TRUE(x.imagem.isEmpty() && x.edicoes.isEmpty());
    }
}

} // namespace
