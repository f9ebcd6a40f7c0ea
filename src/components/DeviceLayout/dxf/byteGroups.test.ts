import { describe, expect, it } from 'vitest';
import { ByteGroups } from './byteGroups';

/** The cursor on a one-group file whose value line is `value`. */
function groupOf(code: string, value: string) {
  const groups = new ByteGroups(new TextEncoder().encode(`${code}\n${value}\n0\nEOF\n`));
  groups.next();
  return groups;
}

describe('group values read from the bytes as the reader parses the text', () => {
  it.each([
    '0', '-0', '-0.0', '12.5', '.5', '5.', '-3.25', '0.1', '0.30000000000000004', '123456789012345', '999999999999999.9',
    '1234567890123456', '12345678.123456789', '1e5', '-2.5E-3', ' 1.5', '1.5 ', '+1', '-', '.', '', 'abc', '1.2.3', 'è1', '00012.50',
  ])('a real %j is parseFloat of its trimmed text', (value) => {
    expect(Object.is(groupOf('10', value).float(), parseFloat(value.trim()))).toBe(true);
  });

  it.each(['0', '-7', '128', '0129', '1.5', ' 3', '3 ', '', 'x', '99999999999999999999'])('an integer %j is parseInt of its trimmed text', (value) => {
    expect(Object.is(groupOf('70', value).int(), parseInt(value.trim()))).toBe(true);
  });

  it.each([['10', 10], ['  8', 8], ['100', 100], [' 1071', 1071], ['10 ', 10], ['-1', -1], ['', NaN], ['x1', NaN]] as const)('a code line %j is %d', (line, code) => {
    expect(groupOf(line, 'v').code).toBe(code);
  });

  it('keeps one string per layer name and trims names as the reader does', () => {
    const bytes = new TextEncoder().encode('8\nMURI\n8\n MURI \n8\nMURI\n8\nQuote è\n8\nQuote è\n0\nEOF\n');
    const groups = new ByteGroups(bytes);
    const names = Array.from({ length: 5 }, () => (groups.next(), groups.name()));
    expect(names).toEqual(['MURI', 'MURI', 'MURI', 'Quote è', 'Quote è']);
  });
});
