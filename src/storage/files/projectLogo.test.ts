// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';

let answer: unknown = null;
const calls: unknown[] = [];
vi.mock('./fileService', () => ({
  uploadProjectFile: async (request: unknown) => {
    calls.push(request);
    if (answer === 'fails') throw new Error('offline');
    return answer;
  },
}));
vi.mock('./assetStorage', () => ({ writableCloudProjectId: () => null }));

const { uploadProjectLogo } = await import('./projectLogo');
const png = new Blob([new Uint8Array([137, 80, 78, 71])], { type: 'image/png' });

describe('project logo', () => {
  beforeEach(() => {
    calls.length = 0;
  });

  it.each([
    { name: 'a local project keeps it inline', project: null, answer: null, expected: { fileId: null, inline: true } },
    { name: 'a writable cloud project stores a project file', project: 'p1', answer: { fileId: 'f1' }, expected: { fileId: 'f1', inline: false } },
    { name: 'a failed upload keeps it inline', project: 'p1', answer: 'fails', expected: { fileId: null, inline: true } },
  ])('$name', async ({ project, answer: reply, expected }) => {
    answer = reply;
    const stored = await uploadProjectLogo(png, project);
    expect(stored.fileId).toBe(expected.fileId);
    expect(stored.dataUrl?.startsWith('data:image/png;base64,') ?? false).toBe(expected.inline);
    expect(calls).toEqual(project ? [expect.objectContaining({ projectId: 'p1', fileKind: 'project_logo' })] : []);
  });
});
