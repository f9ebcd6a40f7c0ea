// Decodes one geometry file off the page's thread and answers once.
import { decodeEnvelopeBlob, type DecodeReply, type DecodeRequest } from './geometryProtocol';

self.onmessage = async (event: MessageEvent<DecodeRequest>) => {
  let reply: DecodeReply;
  try {
    reply = { ok: true, ...(await decodeEnvelopeBlob(event.data.blob)) };
  } catch (error) {
    reply = { ok: false, error: error instanceof Error ? error.message : String(error) };
  }
  (self as unknown as Worker).postMessage(reply);
};
