#include "pabx/editor/tpaginapabx.h"

#include "pabx/modelo/tcamposcomparaveispabx.h"
#include "pabx/tcpupabx.h"

namespace {

// Every field of the image, sorted by address (for the byte runs between them).
const QList<TCampo>& camposImagem()
{
    static const QList<TCampo> campos = [] {
        QList<TCampo> l = camposImagemPabx();
        std::sort(l.begin(), l.end(), [](const TCampo& a, const TCampo& b) { return a.endereco < b.endereco; });
        return l;
    }();
    return campos;
}

bool mesmos(const QByteArray& a, const QByteArray& b, int inicio, int n)
{
    return std::memcmp(a.constData() + inicio, b.constData() + inicio, size_t(n)) == 0;
}

} // namespace

TPaginaPabx::TPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaEditor(QLatin1String(definicao.nome), QString::fromUtf8(definicao.titulo), parent)
    , fEditor(editor)
    , fDefinicao(definicao)
{
}

QByteArray TPaginaPabx::imagem() { return TCpuPabx::getInstance()->E2Prom().getMatrizProg(); }

TLigacaoCampo* TPaginaPabx::liga(const char* nome, int porta, QWidget* controle)
{
    const std::optional<TCampo> c = fContexto && fContexto->campo ? fContexto->campo(nome, porta) : std::nullopt;
    return c ? fLigacoes.liga(*c, controle) : nullptr;
}

void TPaginaPabx::confirmaLigacoes()
{
    TE2PromPabx& e2 = TCpuPabx::getInstance()->E2Prom();
    QByteArray imagem = e2.getMatrizProg();
    TEdicaoImagem novas;
    fLigacoes.confirma(novas, imagem);
    if (novas.vazia())
        return;
    novas.aplica(imagem);
    e2.setMatrizProq(imagem);
    if (fContexto && fContexto->pendentes)
        fContexto->pendentes->incorpora(novas);
}

QByteArray TPaginaPabx::simulaConfirmacao()
{
    TCpuPabx& cpu = *TCpuPabx::getInstance();
    const QByteArray antes = cpu.E2Prom().getMatrizProg();
    const QStringList flexiveis = cpu.EndFlexivelRamais();
    atualizaMAT();
    const QByteArray depois = cpu.E2Prom().getMatrizProg();
    cpu.E2Prom().setMatrizProq(antes);
    cpu.EndFlexivelRamais() = flexiveis;
    return depois;
}

void TPaginaPabx::guardaIntocada(const QByteArray& imagem)
{
    // A whole image per page adds up over the editor's pages, and it is only
    // read when the page is committed: kept compressed (mostly runs of a byte).
    fIntocada = qCompress(imagem, 1);
    fIntocada.squeeze(); // qCompress leaves the buffer it compressed into at full size
}

void TPaginaPabx::marcaMostrado()
{
    if (naCamada()) {
        preparaLigacoes();
        for (TLigacaoCampo* l : fLigacoes.ligacoes())
            l->marcaMostrado();
        return;
    }
    if (temOperacoes())
        guardaIntocada(simulaConfirmacao());
}

void TPaginaPabx::confirmaEdicoes()
{
    if (naCamada()) {
        preparaLigacoes();
        confirmaLigacoes();
        return;
    }
    if (!temOperacoes())
        return;
    if (fIntocada.isEmpty())
        marcaMostrado();
    const QByteArray intocada = qUncompress(fIntocada);
    TE2PromPabx& e2 = TCpuPabx::getInstance()->E2Prom();
    const QByteArray antes = e2.getMatrizProg();
    atualizaMAT();
    const QByteArray depois = e2.getMatrizProg();
    if (depois.size() != antes.size() || intocada.size() != antes.size()) {
        guardaIntocada(depois);
        return;
    }
    // A field is the user's when the commit writes other bytes than it did
    // untouched; the rest keep what the image held, shown or not.
    QByteArray resultado = antes;
    TEdicaoImagem novas;
    int fim = 0;
    for (const TCampo& c : camposImagem()) {
        if (c.endereco < fim || c.endereco + c.largura > antes.size())
            continue;
        // Bytes no field describes: as the page writes them.
        for (int i = fim; i < c.endereco; ++i)
            resultado[i] = depois[i];
        fim = c.endereco + c.largura;
        if (mesmos(depois, antes, c.endereco, c.largura) || mesmos(depois, intocada, c.endereco, c.largura))
            continue;
        novas.edita(c, depois.mid(c.endereco, c.largura));
    }
    for (int i = fim; i < antes.size(); ++i)
        resultado[i] = depois[i];
    novas.aplica(resultado);
    e2.setMatrizProq(resultado);
    // What the controls show now is what a later untouched commit writes.
    guardaIntocada(depois);
    if (fContexto && fContexto->pendentes)
        fContexto->pendentes->incorpora(novas);
    if (!novas.vazia())
        derivaCampos(novas);
}

bool TPaginaPabx::editaParametro(const TEdicaoImagem& novas, const char* nome)
{
    const QString prefixo = QLatin1String(nome) + QLatin1Char('[');
    for (const QString& c : novas.chaves())
        if (c.startsWith(prefixo) || c == QLatin1String(nome))
            return true;
    return false;
}

void TPaginaPabx::registraMudancas(const QByteArray& antes)
{
    const QByteArray agora = imagem();
    if (agora.size() != antes.size())
        return;
    TEdicaoImagem novas;
    for (const TCampo& c : camposImagem())
        if (c.endereco + c.largura <= agora.size() && !mesmos(agora, antes, c.endereco, c.largura))
            novas.edita(c, agora.mid(c.endereco, c.largura));
    if (fContexto && fContexto->pendentes)
        fContexto->pendentes->incorpora(novas);
}
