// One list of the project while a batch is applied: read in place until an operation first changes
// it, then copied once; records no operation touched stay the very same objects. Lookups by id go
// through an index built on the first lookup and kept up as records are appended.

export class WorkingList<T extends object> {
  private items: T[];
  private copied = false;
  private byId: Map<string, number> | null = null;

  constructor(private readonly source: ReadonlyArray<T>) {
    this.items = source as T[];
  }

  get length(): number {
    return this.items.length;
  }

  /** The current records; valid until the next change. */
  get list(): ReadonlyArray<T> {
    return this.items;
  }

  at(index: number): T {
    return this.items[index];
  }

  /** Position of the first record with this id, or -1. */
  indexOf(id: unknown): number {
    if (typeof id !== 'string') return -1;
    if (this.byId === null) {
      this.byId = new Map();
      this.items.forEach((record, index) => this.remember(record, index));
    }
    return this.byId.get(id) ?? -1;
  }

  find(id: unknown): T | undefined {
    const index = this.indexOf(id);
    return index < 0 ? undefined : this.items[index];
  }

  replace(index: number, record: T): void {
    this.writable()[index] = record;
  }

  append(record: T): void {
    const items = this.writable();
    items.push(record);
    if (this.byId !== null) this.remember(record, items.length - 1);
  }

  /** The input list itself when nothing changed, else the new list. */
  result(): T[] {
    return this.items;
  }

  private remember(record: T, index: number): void {
    const id = (record as { id?: unknown }).id;
    if (typeof id === 'string' && !this.byId!.has(id)) this.byId!.set(id, index);
  }

  private writable(): T[] {
    if (!this.copied) {
      this.items = this.source.slice();
      this.copied = true;
    }
    return this.items;
  }
}
