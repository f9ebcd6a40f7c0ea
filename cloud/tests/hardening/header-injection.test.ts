import { describe, expect, it } from 'vitest';
import { backend } from '../contract/support';
import { apiHeaders, head, rawRequest } from './support';

const url = backend.url;
const site = 'http://127.0.0.1:5999/';

// A header of the sender's choosing, hidden in every form a line break can take on its way in:
// raw, percent-encoded, encoded twice, and as characters whose last byte is a CR or an LF.
const breaks = ['\r\n', '\n', '\r', '%0d%0a', '%0A', '%250d%250a', '\u560d\u560a', '%E5%98%8D%E5%98%8A'];
const injected = (lineBreak: string) => `${lineBreak}Set-Cookie: injected=1${lineBreak}X-Injected: 1`;

// Every header the gateway builds from what a request carries. A query parameter carries any
// bytes percent-encoded, so those requests are always well-formed and must be answered; a raw line
// break in a request header may instead make the request itself malformed.
interface Channel {
  name: string;
  inQuery?: boolean;
  request: (payload: string) => string;
}
const channels: Channel[] = [
  {
    name: 'redirect_to of a mailed link (Location)',
    inQuery: true,
    request: (p) => head('GET', `/auth/v1/verify?type=recovery&token=x&redirect_to=${encodeURIComponent(site + 'x' + p)}`, {}),
  },
  {
    name: 'type of a mailed link (Location)',
    inQuery: true,
    request: (p) => head('GET', `/auth/v1/verify?type=${encodeURIComponent('recovery' + p)}&token=x&redirect_to=${encodeURIComponent(site)}`, {}),
  },
  { name: 'Origin (Access-Control-Allow-Origin)', request: (p) => head('GET', '/rest/v1/contract_items', { ...apiHeaders, origin: `http://127.0.0.1:5180${p}` }) },
  {
    name: 'requested headers of a preflight (Access-Control-Allow-Headers)',
    request: (p) => head('OPTIONS', '/rest/v1/contract_items', { origin: 'http://127.0.0.1:5180', 'access-control-request-method': 'GET', 'access-control-request-headers': `apikey${p}` }),
  },
  { name: 'Prefer (Preference-Applied)', request: (p) => head('GET', '/rest/v1/contract_items', { ...apiHeaders, prefer: `count=exact${p}` }) },
];

describe('headers built from request input', () => {
  it('never carry a line break, whatever form it came in', async () => {
    for (const channel of channels) {
      for (const lineBreak of breaks) {
        const label = `${channel.name}, ${JSON.stringify(lineBreak)}`;
        const answer = await rawRequest(url, Buffer.from(channel.request(injected(lineBreak)), 'utf8'));
        if (channel.inQuery || !/[\r\n]/.test(lineBreak)) expect(answer.status, label).toBeGreaterThan(0);
        const names = answer.headerLines.map((line) => line.split(':')[0].toLowerCase());
        expect(names, label).not.toContain('set-cookie');
        expect(names, label).not.toContain('x-injected');
        for (const line of answer.headerLines) expect(line, label).not.toMatch(/[\r\n]/);
      }
    }
  });

  it('a mailed link with a line break in its redirect leads to the site address', async () => {
    const answer = await rawRequest(url, head('GET', `/auth/v1/verify?type=recovery&token=x&redirect_to=${encodeURIComponent(site + injected('\r\n'))}`, {}));
    expect(answer.status).toBe(303);
    const location = answer.headerLines.find((line) => line.toLowerCase().startsWith('location:'));
    expect(location).toBe(`Location: ${site}#error=access_denied&error_code=otp_expired&error_description=Email%20link%20is%20invalid%20or%20has%20expired`);
  });
});
