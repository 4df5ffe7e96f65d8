#!/usr/bin/python3
"""A proxy between CUPS clients and a CUPS scheduler, for the tests: it passes every byte on
as it is, and on command answers each request late or stops at a chosen request, as a slow or
hanging print service does.

    ipp_proxy.py LISTEN-SOCKET UPSTREAM-SOCKET

Commands, one a line on standard input:
    delay S        each answer reaches the client S seconds after the scheduler gave it
    stop-at NAME   the first request NAME (an IPP operation such as Create-Job or
                   Send-Document, or GET for a file) and everything after it, on every
                   connection, is held: nothing more passes either way
    hold           holds everything from now on
    release        passes on what was held, in order (a connection its client closed meanwhile
                   is closed after it, as the kernel would deliver it), and goes on
Standard output: "ready" once it listens; "request NAME" for each request as it passes;
"held NAME" when it stops at one.
"""
import asyncio
import os
import sys

OPERATIONS = {
    0x0002: "Print-Job", 0x0004: "Validate-Job", 0x0005: "Create-Job", 0x0006: "Send-Document",
    0x0008: "Cancel-Job", 0x0009: "Get-Job-Attributes", 0x000A: "Get-Jobs",
    0x000B: "Get-Printer-Attributes", 0x4001: "CUPS-Get-Default", 0x4002: "CUPS-Get-Printers",
    0x400F: "CUPS-Get-PPD",
}


class Proxy:
    def __init__(self):
        self.delay = 0.0
        self.stop_at = None
        self.released = asyncio.Event()
        self.released.set()

    def say(self, line):
        sys.stdout.write(line + "\n")
        sys.stdout.flush()

    def hold(self):
        self.released.clear()

    def release(self):
        self.stop_at = None
        self.released.set()

    def request(self, connection, name):
        if self.stop_at is not None and name == self.stop_at:
            self.stop_at = None
            self.hold()
            self.say("held " + name)
        else:
            self.say("request " + name)
        connection.answer_due = True


class RequestParser:
    """Walks the client's byte stream request by request; feed() gives the offsets in each
    piece at which a request's name becomes known (its head for GET, its IPP operation for
    POST)."""

    def __init__(self):
        self.state = "head"
        self.head = bytearray()
        self.left = 0          # body or chunk bytes left
        self.chunked = False
        self.operation = None  # bytes of the IPP header seen so far, or None when known
        self.line = bytearray()

    def feed(self, data):
        """Events in order, each (kind, offset, value): ("start", at, None) where a request
        begins, ("head", after, its head) and ("request", at, name) where its name is known."""
        found = []
        i = 0
        n = len(data)
        while i < n:
            if self.state == "head":
                if not self.head:
                    found.append(("start", i, None))
                self.head += data[i:i + 1]
                i += 1
                if self.head.endswith(b"\r\n\r\n"):
                    found.append(("head", i, bytes(self.head)))
                    self.start_request(found, i)
            elif self.state in ("body", "chunk"):
                take = min(self.left, n - i)
                if self.operation is not None:
                    self.operation += data[i:i + take]
                    if len(self.operation) >= 4:
                        code = int.from_bytes(self.operation[2:4], "big")
                        found.append(("request", i + take - (len(self.operation) - 4),
                                      OPERATIONS.get(code, "operation-0x%04x" % code)))
                        self.operation = None
                i += take
                self.left -= take
                if self.left == 0:
                    if self.state == "body":
                        self.state = "head"
                    else:
                        self.state = "chunk-end"
                        self.line = bytearray()
            elif self.state in ("chunk-size", "chunk-end", "trailer"):
                self.line += data[i:i + 1]
                i += 1
                if not self.line.endswith(b"\r\n"):
                    continue
                text = bytes(self.line[:-2]).decode("latin-1")
                self.line = bytearray()
                if self.state == "chunk-end":
                    self.state = "chunk-size"
                elif self.state == "chunk-size":
                    size = int(text.split(";")[0].strip() or "0", 16)
                    if size == 0:
                        self.state = "trailer"
                    else:
                        self.left = size
                        self.state = "chunk"
                elif text == "":
                    self.state = "head"
        return found

    def start_request(self, found, at):
        lines = bytes(self.head).decode("latin-1").split("\r\n")
        self.head = bytearray()
        method = lines[0].split(" ")[0] if lines[0] else ""
        fields = {}
        for line in lines[1:]:
            if ":" in line:
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.strip()
        self.chunked = "chunked" in fields.get("transfer-encoding", "").lower()
        length = int(fields.get("content-length", "0") or "0")
        if method != "POST":
            found.append(("request", at, method))
            self.operation = None
        else:
            self.operation = bytearray()
        if self.chunked:
            self.state = "chunk-size"
        elif length > 0:
            self.state = "body"
            self.left = length
        else:
            self.state = "head"
            if self.operation is not None:
                found.append(("request", at, "POST"))
                self.operation = None


class Connection:
    def __init__(self):
        self.answer_due = False
        # While the proxy is to stop at a request, each request is kept back whole until its
        # name is known: a scheduler that hangs has not read any of it.
        self.pending = None
        self.continued = False   # this proxy answered the request's Expect: 100-continue


async def pump_requests(proxy, connection, reader, writer, client):
    parser = RequestParser()

    async def emit(piece):
        if connection.pending is not None:
            connection.pending += piece
        else:
            await proxy.released.wait()
            writer.write(piece)

    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            start = 0
            for kind, offset, value in parser.feed(data):
                await emit(data[start:offset])
                start = offset
                if kind == "start":
                    if proxy.stop_at is not None:
                        connection.pending = bytearray()
                elif kind == "head":
                    if connection.pending is not None and b"expect: 100-continue" in value.lower():
                        # The client waits for it before it sends the body that names the request.
                        client.write(b"HTTP/1.1 100 Continue\r\n\r\n")
                        connection.continued = True
                elif kind == "request":
                    kept = connection.pending
                    connection.pending = None
                    proxy.request(connection, value)
                    if kept is not None:
                        if connection.continued:
                            kept = bytearray(bytes(kept).replace(b"Expect: 100-continue\r\n", b""))
                            connection.continued = False
                        await emit(bytes(kept))
            await emit(data[start:])
            if connection.pending is None:
                await writer.drain()
        if connection.pending is not None:
            # A request cut off before its name was known goes as it came, after a release.
            kept = bytes(connection.pending)
            connection.pending = None
            await emit(kept)
        await proxy.released.wait()
        if writer.can_write_eof():
            writer.write_eof()
    except (ConnectionError, OSError):
        pass


async def pump_answers(proxy, connection, reader, writer):
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            if connection.answer_due and proxy.delay > 0:
                connection.answer_due = False
                await asyncio.sleep(proxy.delay)
            connection.answer_due = False
            await proxy.released.wait()
            writer.write(data)
            await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        writer.close()


async def serve(proxy, upstream, client_reader, client_writer):
    try:
        server_reader, server_writer = await asyncio.open_unix_connection(upstream)
    except OSError:
        client_writer.close()
        return
    connection = Connection()
    await asyncio.gather(pump_requests(proxy, connection, client_reader, server_writer, client_writer),
                         pump_answers(proxy, connection, server_reader, client_writer))
    server_writer.close()


async def commands(proxy):
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while True:
        line = await reader.readline()
        if not line:
            os._exit(0)   # the test has gone
        words = line.decode().split()
        if not words:
            continue
        if words[0] == "delay":
            proxy.delay = float(words[1])
        elif words[0] == "stop-at":
            proxy.stop_at = words[1]
        elif words[0] == "hold":
            proxy.hold()
        elif words[0] == "release":
            proxy.release()


async def main():
    listen, upstream = sys.argv[1], sys.argv[2]
    proxy = Proxy()
    if os.path.exists(listen):
        os.unlink(listen)
    server = await asyncio.start_unix_server(lambda r, w: serve(proxy, upstream, r, w), path=listen)
    os.chmod(listen, 0o777)
    proxy.say("ready")
    async with server:
        await commands(proxy)


if __name__ == "__main__":
    asyncio.run(main())
