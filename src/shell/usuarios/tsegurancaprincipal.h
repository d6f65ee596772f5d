#pragma once

#include <QObject>

class QAction;
class QPushButton;
class TPaginaGrupos;
class TPaginaPermissoes;
class TPaginaUsuarios;
class TTCompNoView;
class TTFrmPrincipal;

// The user, group and permission pages of the main window (pages 3 to 6) and the
// navigation actions that show them, offered by a "Segurança" button in the header.
class TSegurancaPrincipal : public QObject
{
    Q_OBJECT
public:
    // Puts the pages into the window's pages 3..6 and the button into its header;
    // owned by the window. Once per window: a second call returns the first.
    static TSegurancaPrincipal* instala(TTFrmPrincipal& janela, TTCompNoView& comp);

    // The current user's (group's) permissions into its tree.
    void inicializaArvoreDePermissoesUsuario();
    void inicializaArvoreDePermissoesGrupo();
    // One "T"/"F" per leaf of the user (false: group) tree.
    QString recuperaPermissaoDaArvore(bool usuario) const;
    // Hides what the logged-in user's permission string blocks (nothing without a log-in).
    void aplicaPermissoes(TTFrmPrincipal& janela);

    TPaginaUsuarios* paginaUsuarios;
    TPaginaGrupos* paginaGrupos;
    TPaginaPermissoes* paginaPermissoesUsuario;
    TPaginaPermissoes* paginaPermissoesGrupo;

    QAction* actUsuario;
    QAction* actGrupo;
    QAction* actPermissoesUsuario;
    QAction* actPermissoesGrupo;
    // "Registro de gravações": the record of writes to centrals.
    QAction* actRegistroGravacoes;
    // "Clientes": back to the client page while disconnected.
    QAction* actVoltarClientes;
    QPushButton* btnSeguranca;

private:
    TSegurancaPrincipal(TTFrmPrincipal& janela, TTCompNoView& comp);
};
