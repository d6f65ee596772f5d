#include "tclirozavorovir.h"

#include "modelos/thistorico.h"
#include "register/taplicacao.h"
#include "tclicomum.h"

using namespace TCliComum;

// historico: a client's whole reads and writes, newest first, each with the
// fields it wrote; the entry's folder holds the images (`gravar --arquivo` of
// its imagem-antes file undoes the write).
int TCliRozavorovir::historico()
{
    if (fOpcoes.cliente.isEmpty()) {
        escreve(stderr, QStringLiteral("Informe --cliente NOME.\nUse --help para ver as opções.\n"));
        return codigoUso;
    }
    const QString raiz = TAplicacao::pastaDeDados() + QStringLiteral("historico");
    const QList<TEntradaHistorico> entradas = THistorico::lista(raiz, fOpcoes.cliente);
    if (entradas.isEmpty()) {
        escreve(stderr, QStringLiteral("Nenhuma leitura ou gravação guardada para o cliente %1.\n").arg(fOpcoes.cliente));
        return -2;
    }
    QString texto;
    for (const TEntradaHistorico& e : entradas) {
        texto += QStringList{e.quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), e.acao, e.usuario, e.resultado,
                             e.pasta}
                     .join(QStringLiteral(" | "))
                 + QLatin1Char('\n');
        if (e.gravacao && !e.origemAntes.isEmpty() && e.origemAntes != QLatin1String("leitura desta conexão"))
            texto += QStringLiteral("    (antes: %1)\n").arg(e.origemAntes);
        for (const TCampoGravado& c : e.campos) {
            texto += QStringLiteral("    %1 | %2 | %3: %4 -> %5\n").arg(c.pagina, c.linha, c.parametro, c.antes, c.depois);
        }
    }
    escreve(stdout, texto);
    return -2;
}
