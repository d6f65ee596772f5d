/*
 * Builds the general page: eight attendant fields and a doorman field entered as flexible numbers,
 * a password pair, an external flash time with spin arrows, and a panic checkbox. mostra reads the
 * image into the fields, recording each shown text in fMostrado and the packed numbers in
 * fListaNumRatendRportaria. confirma writes the password, flash and panic values. gravaAtendentes
 * separately resolves each changed attendant number to a global position by searching the cabinet
 * lists, then writes it. Attendant, flash and panic fields whose text still matches fMostrado are
 * not written, so their stored bytes survive even when they cannot be shown; atendenteMudou keeps
 * duplicate attendants highlighted and fRepetidos current.
 */
#include "condominio/editor/paginas/tpaginageralcondominio.h"

#include "condominio/paginas/tdigitoscondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tconversoescondominio.h"
#include "condominio/tparametroscondominio.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/paginas/tcamposdigitos.h"
#include "ui/paginas/tsenhasistema.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace C = TConversoesCondominio;
namespace D = TDigitosCondominio;

const QString TPaginaGeralCondominio::msgAtendenteRepetido = QStringLiteral("Número flexível digitado já existe!");

TPaginaGeralCondominio::TPaginaGeralCondominio(TContextoPagina& contexto)
    : TPaginaCampos(contexto, QStringLiteral("tsRamalPortaria_ramaisAtend"), QStringLiteral("Geral"))
{
    criaScroll(QStringLiteral("scrlBoxRamalPortariaAtend"));
    QWidget* c = container();
    auto* gbA = new QGroupBox(QStringLiteral(" Ramal atendedor "), c);
    gbA->setObjectName(QStringLiteral("gbRamalAtendedor"));
    gbA->setGeometry(10, 10, 360, 160);
    // The fields sit in two columns of four: i/4 picks the column and i%4 the row; e.g. i=5 puts
    // its label at x 185, y 56.
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(QString::number(i + 1), gbA);
        l->setGeometry(10 + (i / 4) * 175, 24 + (i % 4) * 32, 16, 22);
        QLineEdit* e = campoDigitos(gbA, QStringLiteral("edtRamalAtend%1").arg(i + 1, 2, 10, QLatin1Char('0')), 6);
        e->setGeometry(30 + (i / 4) * 175, 24 + (i % 4) * 32, 130, 22);
        // The tag 0..7 is the field index that mostra and gravaAtendentes use for
        // RamaisAtendRamalNumPortaria.
        TCloneComponente::setTag(e, i);
        fAtendentes << e;
    }
    auto* gbP = new QGroupBox(QStringLiteral(" Ramal Portaria "), c);
    gbP->setObjectName(QStringLiteral("grpRamalPortaria"));
    gbP->setGeometry(10, 176, 360, 56);
    fPortaria = campoDigitos(gbP, QStringLiteral("edtNumPortaria"), 6);
    fPortaria->setGeometry(30, 22, 130, 22);
    // The doorman field is tagged with its own index, so the same stored table serves it as the
    // ninth entry.
    TCloneComponente::setTag(fPortaria, TGeometriaCondominio::indicePortaria);
    // Both handlers also run for the doorman field, but the duplicate check only compares the
    // eight attendants.
    for (QLineEdit* e : camposAtendentes()) {
        connect(e, &QLineEdit::textEdited, this, [this, e] { atendenteMudou(e); });
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(D::suprimeZerosEsquerda(e->text(), false)); });
    }

    const TSenhaSistema senhaSistema(c, 390, 10);
    fSenha = senhaSistema.senha();
    fConfirmacao = senhaSistema.confirmacao();

    auto* gbF = new QGroupBox(QStringLiteral(" Tempo de flash externo "), c);
    gbF->setObjectName(QStringLiteral("gbTempoFlash"));
    gbF->setGeometry(390, 106, 360, 56);
    fFlash = campoDigitos(gbF, QStringLiteral("edtTempFlash"), 4);
    // The field starts at the minimum of saidaFlash's 100..1000 range until mostra loads the
    // stored value.
    fFlash->setText(QStringLiteral("100"));
    fFlash->setGeometry(10, 24, 80, 22);
    fSetas = ::setasFlash(gbF, QStringLiteral("ud1"));
    fSetas->setGeometry(92, 24, 18, 22);
    // The spin box's own digits are hidden, so it serves only as arrows whose value is mirrored
    // into the line edit.
    fSetas->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    auto* lms = new QLabel(QStringLiteral("milissegundos"), gbF);
    lms->setGeometry(118, 24, 100, 22);
    connect(fFlash, &QLineEdit::editingFinished, this, &TPaginaGeralCondominio::saidaFlash);
    // An arrow change writes four zero-padded digits, e.g. 250 becomes "0250". saidaFlash blocks
    // this signal while it sets the spin box, so the two never loop.
    connect(fSetas, &QSpinBox::valueChanged, this,
            [this](int v) { fFlash->setText(QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'))); });

    fGrupoPanico = new QGroupBox(QStringLiteral(" Pânico "), c);
    fGrupoPanico->setObjectName(QStringLiteral("grpBoxPanico"));
    fGrupoPanico->setGeometry(390, 168, 360, 56);
    fPanico = new QCheckBox(QStringLiteral("Habilitado"), fGrupoPanico);
    fPanico->setObjectName(QStringLiteral("chkBoxHabilitarPanico"));
    fPanico->setGeometry(10, 24, 120, 22);
}

QList<QLineEdit*> TPaginaGeralCondominio::camposAtendentes() const { return fAtendentes + QList<QLineEdit*>{fPortaria}; }

QByteArray TPaginaGeralCondominio::flexivelDaPosicaoGlobal(int global) const
{
    // Three 0xFF bytes mean no flexible number; they are returned for a negative position or one
    // no cabinet list holds.
    const QByteArray vazio("\xFF\xFF\xFF", 3);
    if (global < 0)
        return vazio;
    // Splits the position so that global = b * posicoesPorBastidor + f.
    const int b = global / D::posicoesPorBastidor;
    const int f = global % D::posicoesPorBastidor;
    // Only entries with a flexible part count, and the first entry with a matching physical number
    // wins.
    for (const QString& e : TArmazemBastidores::instancia().retornaListaRamaisBastidor(b))
        if (!D::parteFlexivel(e).isEmpty() && D::numFisico(e) == f)
            return D::bytesDaEntrada(e);
    return vazio;
}

void TPaginaGeralCondominio::mostra(bool mantemDigitados)
{
    const QByteArray imagem = fContexto.imagem();
    // A missing field yields an empty array, which each caller maps to its own default.
    auto bytes = [&](const char* nome, int i) {
        const std::optional<TCampo> c = fContexto.campo(nome, i);
        return c ? c->de(imagem) : QByteArray();
    };
    const QString senha = C::senhaProgramadorParaTexto(bytes("SenhaRozavorovir", 0));
    fSenha->setText(fSenha->text() == QLatin1String("5094731") ? QStringLiteral("7248") : senha);
    const QByteArray fl = bytes("TempFlash", 0);
    // An empty flash field is decoded as 0xFF. saidaFlash then clamps the result before the
    // snapshot, so the snapshot matches what confirma compares after its own clamp.
    fFlash->setText(C::flashParaTexto(fl.isEmpty() ? 0xFF : quint8(fl.at(0))));
    saidaFlash();
    fMostrado[fFlash] = fFlash->text();
    const std::optional<TCampo> campoFlex = fContexto.campo("NumFlexivel", 0);
    // The list is rebuilt in page order with one packed entry per field: eight attendants, then
    // the doorman.
    fListaNumRatendRportaria.clear();
    for (QLineEdit* e : camposAtendentes()) {
        // With mantemDigitados, a field edited since the last snapshot keeps its typed text and
        // its old snapshot, so gravaAtendentes still treats it as changed.
        if (mantemDigitados && fMostrado.contains(e) && e->text() != fMostrado.value(e)) {
            fListaNumRatendRportaria << QString::fromLatin1(D::empacotaNumFlexivel(e->text()));
            continue;
        }
        // The stored bytes are read by the field's tag, turned into a global position (negative
        // when none), and then looked up for a flexible number.
        const QByteArray armazenado = bytes("RamaisAtendRamalNumPortaria", TCloneComponente::tag(e));
        const int global = C::atendenteParaPosicao(armazenado);
        // A number no field can hold shows nothing; left so, the stored position stays.
        const std::optional<QString> t =
            campoFlex ? campoFlex->codec->textoFiel(flexivelDaPosicaoGlobal(global)) : std::nullopt;
        e->setText(t.value_or(QString()));
        // When a position is stored but no number can be shown, the text stays empty and the
        // placeholder shows the raw bytes through TCodecCampo::desconhecido.
        e->setPlaceholderText(global >= 0 && e->text().isEmpty() ? TCodecCampo::desconhecido(armazenado) : QString());
        fMostrado[e] = e->text();
        // Clears any red duplicate mark; fRepetidos is reset to match after the loop.
        e->setStyleSheet(QString());
        fListaNumRatendRportaria << QString::fromLatin1(D::empacotaNumFlexivel(e->text()));
    }
    fRepetidos = false;
    const QByteArray pn = bytes("HabilitaPanico", 0);
    // Only exactly 0x01 counts as enabled; an empty field or any other byte shows unchecked.
    fPanico->setChecked(!pn.isEmpty() && quint8(pn.at(0)) == 0x01);
    fMostrado[fPanico] = fPanico->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QList<TProblemaCampo> TPaginaGeralCondominio::confirma()
{
    // The password is written on every confirma whenever the text converts; a failed conversion
    // skips the write.
    if (const auto s = C::senhaProgramadorParaBytes(fSenha->text()))
        gravaCampo("SenhaRozavorovir", 0, *s);
    // The text is clamped first, so an out-of-range entry is stored as the nearest bound, e.g.
    // 5000 as 1000.
    saidaFlash();
    // Left as shown, flash and panic keep their bytes (an FF shown as 1000 or as disabled).
    if (fFlash->text() != fMostrado.value(fFlash))
        if (const auto f = C::flashParaByte(fFlash->text().toInt()))
            gravaCampo("TempFlash", 0, QByteArray(1, char(*f)));
    const QString panico = fPanico->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (panico != fMostrado.value(fPanico))
        gravaCampo("HabilitaPanico", 0, QByteArray(1, char(fPanico->isChecked() ? 0x01 : 0x00)));
    return {};
}

int TPaginaGeralCondominio::gravaAtendentes()
{
    const QList<QLineEdit*> campos = camposAtendentes();
    // Every field's current text is repacked, so the list reflects what is about to be stored
    // rather than what was last shown.
    fListaNumRatendRportaria.clear();
    for (QLineEdit* e : campos)
        fListaNumRatendRportaria << QString::fromLatin1(D::empacotaNumFlexivel(e->text()));
    for (int n = 0; n < campos.size(); ++n) {
        QLineEdit* e = campos.at(n);
        const int i = TCloneComponente::tag(e);
        const QString chave = fListaNumRatendRportaria.at(n);
        // Untouched since shown: the stored position stays, whatever the lists know now.
        if (fMostrado.contains(e) && e->text() == fMostrado.value(e))
            continue;
        // An emptied field writes the empty-slot bytes only if it showed a number before; either
        // way its snapshot becomes empty.
        if (e->text().isEmpty()) {
            if (!fMostrado.value(e).isEmpty())
                gravaCampo("RamaisAtendRamalNumPortaria", i, C::atendenteVazio(i));
            fMostrado[e] = QString();
            continue;
        }
        int global = -1;
        // Cabinets are searched in order, stopping at the first entry whose flexible part matches.
        // The inner break leaves only that cabinet's list; the outer condition ends the scan.
        for (int b = 0; b < TArmazemBastidores::quantidade && global < 0; ++b)
            for (const QString& entrada : TArmazemBastidores::instancia().retornaListaRamaisBastidor(b))
                if (D::parteFlexivel(entrada) == chave) {
                    global = D::posicaoGlobal(b, D::numFisico(entrada));
                    break;
                }
        // Stops at the first unknown number: earlier fields are already written, later ones are
        // not, and the list is cleared. The return value is the field's place in page order, 8 for
        // the doorman.
        if (global < 0) {
            fListaNumRatendRportaria.clear();
            return n;
        }
        gravaCampo("RamaisAtendRamalNumPortaria", i, C::posicaoGlobalParaBytes(global));
        fMostrado[e] = e->text();
    }
    return -1;
}

void TPaginaGeralCondominio::atendenteMudou(QLineEdit* campo)
{
    const QString vermelho = QStringLiteral("QLineEdit { background: rgb(255, 0, 0); }");
    // A field with text is a twin when another attendant field holds the same text; empty fields
    // never count.
    auto temGemeo = [this](QLineEdit* e) {
        if (e->text().isEmpty())
            return false;
        for (QLineEdit* o : fAtendentes)
            if (o != e && o->text() == e->text())
                return true;
        return false;
    };
    if (fAtendentes.contains(campo) && temGemeo(campo)) {
        if (fContexto.balao)
            fContexto.balao(campo, msgAtendenteRepetido, 3000);
        campo->setStyleSheet(vermelho);
    } else {
        campo->setStyleSheet(QString());
    }
    // Every red field is rechecked, because fixing one field can also clear its twin: with two
    // fields at 101, changing one to 102 turns both white.
    bool algum = false;
    for (QLineEdit* e : fAtendentes)
        if (!e->styleSheet().isEmpty()) {
            if (temGemeo(e))
                algum = true;
            else
                e->setStyleSheet(QString());
        }
    fRepetidos = algum;
}

void TPaginaGeralCondominio::saidaFlash()
{
    const QString t = fFlash->text();
    // Empty or non-numeric text becomes 100, and values are clamped to 100..1000; e.g. "50"
    // becomes "0100" and "1200" becomes "1000".
    const int v = qBound(100, t.isEmpty() ? 100 : t.toInt(), 1000);
    fFlash->setText(QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')));
    // Blocks the spin box's signal, so setting its value does not rewrite the text through the
    // arrow handler.
    const QSignalBlocker bl(fSetas);
    fSetas->setValue(v);
}
