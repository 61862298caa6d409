"""A small SOAP service for the SOAP client's tests, on a free loopback port.

The answer to a method is the file <answers>/<method>.xml (the method is taken from the SOAPAction
header); an answer that holds "faultcode" goes with status 500, as SOAP faults do. Each request is
written to <out>/request-<n>.txt exactly as it arrived. The first segment of the request path
chooses how the answer travels:
  /api/      Content-Length
  /split/    the header first, the body a moment later
  /chunked/  chunked transfer coding in small pieces
  /slow/     the header, then the body in two halves, each 1.6 s after the one before
  /close/    no length: the body ends when the connection closes
  /short/    a Content-Length larger than the body, then the connection closes
  /silent/   no answer at all; the connection stays open until the client gives up

Options: --answers DIR --out DIR [--cert FILE --key FILE] (TLS on every connection)
"""

import argparse
import os
import socketserver
import ssl
import sys
import threading
import time


class SoapRequestHandler(socketserver.StreamRequestHandler):
    def handle(self):
        request_line = self.rfile.readline(65536)
        header = [request_line]
        length = 0
        action = ""
        while True:
            line = self.rfile.readline(65536)
            header.append(line)
            if line in (b"\r\n", b"\n", b""):
                break
            name, _, value = line.decode("latin-1").partition(":")
            if name.strip().lower() == "content-length":
                length = int(value.strip())
            elif name.strip().lower() == "soapaction":
                action = value.strip().strip('"')
        body = self.rfile.read(length) if length else b""
        self.server.record(b"".join(header) + body)

        parts = request_line.decode("latin-1").split(" ")
        path = parts[1] if len(parts) > 1 else "/"
        mode = next((segment for segment in path.split("/") if segment in MODES), "api")
        method = action.rpartition("#")[2]
        MODES[mode](self, self.server.answer(method))

    def status_line(self, answer):
        return b"HTTP/1.1 500 Internal Server Error\r\n" if b"faultcode" in answer else b"HTTP/1.1 200 OK\r\n"

    def headers(self, answer, extra):
        return self.status_line(answer) + b"Content-Type: text/xml; charset=utf-8\r\n" + extra + b"\r\n"

    def answer_with_length(self, answer):
        self.wfile.write(self.headers(answer, b"Content-Length: %d\r\n" % len(answer)) + answer)

    def answer_split(self, answer):
        self.wfile.write(self.headers(answer, b"Content-Length: %d\r\n" % len(answer)))
        self.wfile.flush()
        time.sleep(0.3)
        self.wfile.write(answer)

    def answer_slowly(self, answer):
        self.wfile.write(self.headers(answer, b"Content-Length: %d\r\n" % len(answer)))
        self.wfile.flush()
        half = len(answer) // 2
        for piece in (answer[:half], answer[half:]):
            time.sleep(1.6)
            self.wfile.write(piece)
            self.wfile.flush()

    def answer_chunked(self, answer):
        self.wfile.write(self.headers(answer, b"Transfer-Encoding: chunked\r\n"))
        for start in range(0, len(answer), 50):
            piece = answer[start:start + 50]
            self.wfile.write(b"%x;piece\r\n%s\r\n" % (len(piece), piece))
            self.wfile.flush()
            if start == 0:
                time.sleep(0.1)
        self.wfile.write(b"0\r\n\r\n")

    def answer_until_close(self, answer):
        self.wfile.write(self.headers(answer, b"Connection: close\r\n") + answer)

    def answer_short(self, answer):
        self.wfile.write(self.headers(answer, b"Content-Length: %d\r\n" % (len(answer) + 100)) + answer)

    def answer_nothing(self, answer):
        self.request.settimeout(30)
        try:
            while self.request.recv(4096):
                pass
        except OSError:
            pass


MODES = {
    "api": SoapRequestHandler.answer_with_length,
    "split": SoapRequestHandler.answer_split,
    "chunked": SoapRequestHandler.answer_chunked,
    "slow": SoapRequestHandler.answer_slowly,
    "close": SoapRequestHandler.answer_until_close,
    "short": SoapRequestHandler.answer_short,
    "silent": SoapRequestHandler.answer_nothing,
}


class SoapServer(socketserver.ThreadingTCPServer):
    daemon_threads = True

    def __init__(self, options):
        super().__init__(("127.0.0.1", 0), SoapRequestHandler)
        self.options = options
        self.count = 0
        self.lock = threading.Lock()
        self.context = None
        if options.cert:
            self.context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            self.context.load_cert_chain(options.cert, options.key)

    def get_request(self):
        connection, address = super().get_request()
        if self.context is not None:
            # The handshake runs on the request's thread, when the first bytes are read.
            connection = self.context.wrap_socket(connection, server_side=True, do_handshake_on_connect=False)
        return connection, address

    def handle_error(self, request, client_address):
        pass  # a client that refuses the certificate or gives up is part of the tests

    def record(self, request):
        with self.lock:
            self.count += 1
            path = os.path.join(self.options.out, "request-%d.txt" % self.count)
        with open(path, "wb") as file:
            file.write(request)

    def answer(self, method):
        path = os.path.join(self.options.answers, os.path.basename(method) + ".xml")
        try:
            with open(path, "rb") as file:
                return file.read()
        except OSError:
            return b"<?xml version=\"1.0\"?><unknownMethod/>"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--answers", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    server = SoapServer(parser.parse_args())
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
