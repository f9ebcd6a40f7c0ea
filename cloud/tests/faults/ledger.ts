// The record of every edit the simulated devices made and of which of them reached a device's
// storage, and the check made at rest: each durable edit is in the cloud, was edited over by a
// device that had seen it, or is kept in a recovery copy.

/** One edit of a device record: its label became `token` where the editor saw `saw`. */
export interface EditRecord {
  client: string;
  entity: string;
  /** The new label; null for a deletion. */
  token: string | null;
  /** The label the editor's copy showed before the edit; null for a creation. */
  saw: string | null;
}

export type Labels = ReadonlyArray<{ id: string; label: string }>;

export interface RestState {
  cloudDevices: Labels;
  /** Device records of every recovery copy of every simulated device. */
  recoveryDevices: ReadonlyArray<Labels>;
}

export interface LostEdit {
  entity: string;
  token: string;
}

const key = (entity: string, token: string) => `${entity}\u0000${token}`;

export class EditLedger {
  private readonly edits: EditRecord[] = [];
  private readonly durable = new Map<string, LostEdit>();
  private readonly superseding = new Set<string>();

  record(edit: EditRecord): void {
    this.edits.push(edit);
    if (edit.saw !== null) this.superseding.add(key(edit.entity, edit.saw));
  }

  /** A device's committed bundle held these labels: each of them is durable from now on. */
  observeDurable(devices: Labels): void {
    for (const device of devices) {
      const token = device.label;
      if (this.isEditToken(token)) this.durable.set(key(device.id, token), { entity: device.id, token });
    }
  }

  get editCount(): number {
    return this.edits.length;
  }

  get durableCount(): number {
    return this.durable.size;
  }

  private readonly tokens = new Set<string>();

  /** Labels written by the simulation, as opposed to the labels a project starts with. */
  isEditToken(label: string): boolean {
    if (this.tokens.size !== this.edits.length) {
      this.tokens.clear();
      for (const edit of this.edits) if (edit.token) this.tokens.add(edit.token);
    }
    return this.tokens.has(label);
  }

  lostEdits(rest: RestState): LostEdit[] {
    const present = new Set(rest.cloudDevices.map((d) => key(d.id, d.label)));
    const kept = new Set(rest.recoveryDevices.flatMap((devices) => devices.map((d) => key(d.id, d.label))));
    const lost: LostEdit[] = [];
    for (const [id, edit] of this.durable) {
      if (present.has(id) || this.superseding.has(id) || kept.has(id)) continue;
      lost.push(edit);
    }
    return lost;
  }
}
