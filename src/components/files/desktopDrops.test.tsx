import { afterEach, describe, expect, it, vi } from 'vitest';
import { fireEvent, render, waitFor } from '@testing-library/react';
import { createDesktopDropTracker, installDesktopDrops, FILE_DROP_EVENT } from './desktopDrops';
import { useFileDrop } from './useFileDrop';
import type { ShellChannel } from '../../utils/shellBridge';

const hostDrag = { dataTransfer: { types: ['text/uri-list', 'text/html'], files: [], dropEffect: 'none' } };
const fire = (target: EventTarget, type: string, extra: object = hostDrag) => {
  const event = new Event(type, { bubbles: true, cancelable: true });
  Object.assign(event, { relatedTarget: null }, extra);
  target.dispatchEvent(event);
  return event;
};

describe('pairing the host lists with the page drops', () => {
  afterEach(() => vi.useRealTimers());

  it('gives each drop the list of its own drag, whichever arrives first', async () => {
    let send: (paths: string[]) => void = () => {};
    const tracker = createDesktopDropTracker(window, (onList) => (send = onList));
    // The list comes before the page sees the drop.
    fire(window, 'dragenter');
    send(['/home/u/a.dxf']);
    const first = fire(window, 'drop');
    await expect(tracker.pathsOf(first)).resolves.toEqual(['/home/u/a.dxf']);
    // The drop comes first and waits for its list.
    fire(window, 'dragenter');
    const second = fire(window, 'drop');
    send(['/home/u/b.pdf']);
    await expect(tracker.pathsOf(second)).resolves.toEqual(['/home/u/b.pdf']);
    // A drag dropped where the page took nothing leaves a list no later drop gets.
    fire(window, 'dragenter');
    send(['/home/u/stale.txt']);
    fire(window, 'dragleave');
    fire(window, 'dragenter');
    const third = fire(window, 'drop');
    send(['/home/u/c.svg']);
    await expect(tracker.pathsOf(third)).resolves.toEqual(['/home/u/c.svg']);
    // Drags the browser fills with files are not the host's.
    const browser = fire(window, 'drop', { dataTransfer: { types: ['Files'], files: [] } });
    await expect(tracker.pathsOf(browser)).resolves.toEqual([]);
    tracker.dispose();
  });

  it('gives up on a list that never comes', async () => {
    vi.useFakeTimers();
    const tracker = createDesktopDropTracker(window, () => {}, 5000);
    const drop = fire(window, 'drop');
    const paths = tracker.pathsOf(drop);
    await vi.advanceTimersByTimeAsync(5000);
    await expect(paths).resolves.toEqual([]);
    tracker.dispose();
  });
});

describe('a drop on the desktop window', () => {
  it('reaches a drop zone as the files the host granted, read through the shell', async () => {
    const channels: ShellChannel<unknown>[] = [];
    const invoke = vi.fn(async (name: string, args?: unknown) => {
      const { event, handler, path } = (args ?? {}) as { event?: string; handler?: ShellChannel<unknown>; path?: string };
      if (name === 'plugin:event|listen' && event === FILE_DROP_EVENT && handler) channels.push(handler);
      if (name === 'plugin:fs|read_file' && path === '/home/u/piano terra.dxf') return new TextEncoder().encode('0\nEOF\n').buffer;
      if (name === 'plugin:fs|read_file') throw 'not allowed';
      return 1;
    });
    class Channel {
      onmessage: ((message: unknown) => void) | null = null;
    }
    window.__QUORL_DESKTOP__ = true;
    window.__QUORL_IPC__ = { invoke, Channel } as never;
    installDesktopDrops(window);
    expect(channels).toHaveLength(1);

    const onFile = vi.fn();
    const onReject = vi.fn();
    function Zone() {
      const drop = useFileDrop({ extensions: ['dxf'], onFile, onReject });
      return <div data-testid="zone" data-over={drop.isOver} {...drop.dropProps} />;
    }
    const { getByTestId } = render(<Zone />);
    const zone = getByTestId('zone');
    fireEvent.dragEnter(zone, hostDrag);
    expect(zone.dataset.over).toBe('true');
    channels[0].onmessage?.({ event: FILE_DROP_EVENT, id: 1, payload: { paths: ['/home/u/piano terra.dxf'] } });
    fireEvent.drop(zone, hostDrag);
    await waitFor(() => expect(onFile).toHaveBeenCalledTimes(1));
    const file = onFile.mock.calls[0][0] as File;
    expect(file.name).toBe('piano terra.dxf');
    expect(file.size).toBe(6);
    expect(onReject).not.toHaveBeenCalled();
    delete window.__QUORL_DESKTOP__;
    delete window.__QUORL_IPC__;
  });
});
