import { describe, expect, it } from 'vitest';
import { rawTopLevelMembers } from './rawMembers';

describe('top-level members as written', () => {
  it.each([
    ['{"a":1,"b":{"c":[1,"}",{"d":"\\\\\\""}]},"e":"x,y","f":null}', ['"a":1', '"b":{"c":[1,"}",{"d":"\\\\\\""}]}', '"e":"x,y"', '"f":null']],
    [' { "a" : [ 1 , 2 ] ,\n "b":true } ', ['"a" : [ 1 , 2 ]', '"b":true']],
    ['{"k\\u0061y":-1.5e3}', ['"k\\u0061y":-1.5e3']],
    ['{}', []],
  ])('splits %s', (text, pieces) => {
    JSON.parse(text);
    expect(rawTopLevelMembers(text)?.map((member) => member.piece)).toEqual(pieces);
  });

  it('decodes keys', () => {
    expect(rawTopLevelMembers('{"k\\u0061y":1}')?.[0].key).toBe('kay');
  });

  it('gives up on anything but an object', () => {
    expect(rawTopLevelMembers('[1,2]')).toBeNull();
  });
});
