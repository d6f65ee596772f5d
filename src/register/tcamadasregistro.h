#pragma once

#include "register/tacaoregistro.h"
#include "register/tcliente.h"
#include "register/tgrupo.h"
#include "register/tusuario.h"

// The three layers of each record type, by name.
using TClienteDao = TDaoRegistro<TCliente>;
using TClienteService = TServicoRegistro<TCliente>;
using TClienteAction = TAcaoRegistro<TCliente>;
using TUsuarioDao = TDaoRegistro<TUsuario>;
using TUsuarioService = TServicoRegistro<TUsuario>;
using TUsuarioAction = TAcaoRegistro<TUsuario>;
using TGrupoDao = TDaoRegistro<TGrupo>;
using TGrupoService = TServicoRegistro<TGrupo>;
using TGrupoAction = TAcaoRegistro<TGrupo>;
