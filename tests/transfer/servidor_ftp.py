# A throw-away FTP server on loopback for the transfer tests: one user, one
# home folder, a free port printed on the first line of its output.
# Arguments: home user password [sin-mlsd]
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

home, usuario, clave = sys.argv[1:4]
autorizador = DummyAuthorizer()
autorizador.add_user(usuario, clave, home, perm="elradfmwMT")


class Manejador(FTPHandler):
    authorizer = autorizador
    # the failed-login delay would only slow the tests
    auth_failed_timeout = 0


if len(sys.argv) > 4 and sys.argv[4] == "sin-mlsd":
    Manejador.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

logging.disable(logging.CRITICAL)
servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
