#!/usr/bin/python3
"""The cloud tests' servers on 127.0.0.1: FTP over TLS and HTTPS.

Starts an FTP server (pyftpdlib's TLS_FTPHandler, TLS required on the control
and the data connections, or a plain one with --plain) on the folder --raiz
for one user, and an HTTPS server (http.server with ssl) that answers every
request with 200 and, to a POST, the text of --respuesta. Both listen on free
ports of 127.0.0.1; the first line written to stdout is
"ftp <port> https <port>". Runs until killed.

Faults, to see what the client does with them:
  --corta-bajada N   a download ends after N bytes, reported as complete
  --para-subida N    the process ends once an upload has received N bytes
  --sin-mlsd         the server offers no MLSD, so clients list with LIST

Logs: --registro-ftp FILE gets one line per FTP command received (the
command's name only); --registro-http FILE one line "METHOD path" per request.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading

from pyftpdlib import handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.servers import FTPServer


def apunta(archivo, linea):
    if archivo:
        with open(archivo, "a", encoding="utf-8") as f:
            f.write(linea + "\n")


def productor_cortado(limite):
    class Cortado(handlers.FileProducer):
        enviados = 0

        def more(self):
            datos = super().more()
            resto = max(0, limite - self.enviados)
            datos = datos[:resto]
            self.enviados += len(datos)
            return datos

    return Cortado


class DatosTlsPaciente(handlers.TLS_DTPHandler):
    """libcurl shakes hands on a passive data connection before it sends the
    command; the server's own handler takes an idle connection that has
    something to read for a closed one and drops it."""

    def readable(self):
        if not self.receive and not self._initialized:
            return self._ssl_accepting or self._ssl_want_read
        return super().readable()


def sistema_que_para(limite):
    """Files written through it end the whole process once they got limite bytes."""

    class Escrito:
        def __init__(self, archivo):
            self._archivo = archivo
            self._bytes = 0

        def write(self, datos):
            self._bytes += len(datos)
            if self._bytes >= limite:
                os._exit(0)
            return self._archivo.write(datos)

        def __getattr__(self, nombre):
            return getattr(self._archivo, nombre)

    class Sistema(AbstractedFS):
        def open(self, filename, mode):
            archivo = super().open(filename, mode)
            return Escrito(archivo) if "w" in mode or "a" in mode else archivo

    return Sistema


def clase_ftp(args):
    base = handlers.FTPHandler if args.plain else handlers.TLS_FTPHandler

    class Manejador(base):
        def pre_process_command(self, line, cmd, arg):
            apunta(args.registro_ftp, cmd)
            if cmd == "MLSD" and args.sin_mlsd:
                self.respond("500 Command \"MLSD\" not understood.")
                return
            super().pre_process_command(line, cmd, arg)

    if args.sin_mlsd:
        Manejador.proto_cmds = {k: v for k, v in base.proto_cmds.items() if k != "MLSD"}
    if not args.plain:
        Manejador.dtp_handler = DatosTlsPaciente
        Manejador.certfile = args.certificado
        Manejador.keyfile = args.clave_privada
        Manejador.tls_control_required = True
        Manejador.tls_data_required = True
    if args.para_subida is not None:
        Manejador.abstracted_fs = sistema_que_para(args.para_subida)
    return Manejador


def servidor_ftp(args):
    autorizador = DummyAuthorizer()
    autorizador.add_user(args.usuario, args.clave, args.raiz, perm="elradfmwMT")
    manejador = clase_ftp(args)
    manejador.authorizer = autorizador
    if args.corta_bajada is not None:
        handlers.FileProducer = productor_cortado(args.corta_bajada)
    return FTPServer(("127.0.0.1", 0), manejador)


def servidor_https(args):
    class Manejador(http.server.BaseHTTPRequestHandler):
        def responde(self, cuerpo):
            apunta(args.registro_http, "%s %s" % (self.command, self.path))
            datos = cuerpo.encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(datos)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(datos)

        def do_GET(self):
            self.responde("ok")

        def do_HEAD(self):
            self.responde("")

        def do_POST(self):
            self.responde(args.respuesta)

        def log_message(self, *_):
            pass

    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Manejador)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(args.certificado, args.clave_privada)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    return servidor


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--raiz", required=True)
    p.add_argument("--certificado", required=True)
    p.add_argument("--clave-privada", required=True)
    p.add_argument("--usuario", default="usuario")
    p.add_argument("--clave", default="clave")
    p.add_argument("--plain", action="store_true")
    p.add_argument("--sin-mlsd", action="store_true")
    p.add_argument("--corta-bajada", type=int)
    p.add_argument("--para-subida", type=int)
    p.add_argument("--respuesta", default="0 sesiones")
    p.add_argument("--registro-ftp")
    p.add_argument("--registro-http")
    args = p.parse_args()

    ftp = servidor_ftp(args)
    https = servidor_https(args)
    threading.Thread(target=https.serve_forever, daemon=True).start()
    print("ftp %d https %d" % (ftp.address[1], https.server_address[1]), flush=True)
    ftp.serve_forever(handle_exit=False)


if __name__ == "__main__":
    sys.exit(main())
