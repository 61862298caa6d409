#!/usr/bin/python3
"""The demo's mail server: takes every message on a loopback port and appends it to a log file instead
of delivering it, so that the reports and notices the program mails can be read there.

Options:
  --port-file FILE   where the port it listens on is written once it listens (required)
  --log FILE         the file every message is appended to (required)
  --port N           the port (default 0: a free one)

Each message goes into the log after a line "=== <local time> from <sender> to <recipients>", as the
program sent it (headers, a blank line, the body), followed by a blank line.
"""

import argparse
import asyncio
import datetime
import os
import sys

from aiosmtpd.smtp import SMTP


class LoggingHandler:
    def __init__(self, log):
        self.log = log

    async def handle_DATA(self, server, session, envelope):
        stamp = datetime.datetime.now().replace(microsecond=0).isoformat(sep=" ")
        head = "=== %s from %s to %s\n" % (stamp, envelope.mail_from, ", ".join(envelope.rcpt_tos))
        with open(self.log, "ab") as log:
            log.write(head.encode())
            log.write(envelope.original_content.replace(b"\r\n", b"\n"))
            log.write(b"\n\n")
        return "250 Message accepted for delivery"


async def serve(options):
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(LoggingHandler(options.log), hostname="demo-mail.local"),
                                      "127.0.0.1", options.port)
    port_file = options.port_file + ".new"
    with open(port_file, "w") as out:
        out.write("%d\n" % server.sockets[0].getsockname()[1])
    os.replace(port_file, options.port_file)
    await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port", type=int, default=0)
    try:
        asyncio.run(serve(parser.parse_args()))
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
