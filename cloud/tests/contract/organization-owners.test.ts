import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../src/utils/seededRandom';
import { must, serviceClient, writerClient } from './support';

// Random role changes and removals by random people, some two at a time on separate connections,
// checked against a model of the rules: only owners grant or take away the owner role, managers
// change the rest, and the organization never loses its last owner.

type Role = 'owner' | 'admin' | 'member';
type Roles = Map<number, Role>;
type Action = { actor: number; target: number } & ({ kind: 'set'; role: Role } | { kind: 'remove' });
type Outcome = 'done' | 'unseen' | 'forbidden' | 'last owner';

/** What the rules say an action does to the roles, and the roles it leaves. */
function expected(roles: Roles, action: Action): [Outcome, Roles] {
  const actorRole = roles.get(action.actor);
  const targetRole = roles.get(action.target);
  if (actorRole === undefined || actorRole === 'member' || targetRole === undefined) return ['unseen', roles];
  const newRole = action.kind === 'set' ? action.role : undefined;
  if (newRole === targetRole) return ['done', roles];
  if ((targetRole === 'owner' || newRole === 'owner') && actorRole !== 'owner') return ['forbidden', roles];
  const owners = [...roles.values()].filter((r) => r === 'owner').length;
  if (targetRole === 'owner' && owners === 1) return ['last owner', roles];
  const next = new Map(roles);
  if (newRole) next.set(action.target, newRole);
  else next.delete(action.target);
  return ['done', next];
}

function outcomeOf(answer: { data: unknown[] | null; error: { message: string } | null }): Outcome | string {
  if (answer.error) {
    if (answer.error.message.startsWith('FORBIDDEN: ')) return 'forbidden';
    if (answer.error.message === 'CONFLICT: L’organizzazione deve avere sempre almeno un proprietario.') return 'last owner';
    return answer.error.message;
  }
  return answer.data && answer.data.length > 0 ? 'done' : 'unseen';
}

const sameRoles = (a: Roles, b: Roles) => a.size === b.size && [...a].every(([k, v]) => b.get(k) === v);

describe('organization owners', () => {
  it('are kept whatever random managers do, one at a time or two at once', async () => {
    const seed = 20261216;
    const random = seededRandom(seed);
    const pick = <T,>(items: readonly T[]) => items[Math.floor(random() * items.length)];
    const people = await Promise.all(Array.from({ length: 6 }, (_, i) => writerClient(`owners-${i}`)));
    const organizationId = (must(await people[0].client.rpc('create_organization', { p_name: 'Proprietari' })) as { id: string }[])[0].id;
    let roles: Roles = new Map([[0, 'owner']]);
    const service = serviceClient();

    const rejoin = async () => {
      // Someone who was removed comes back as a member, added by an owner.
      const owner = [...roles].find(([, r]) => r === 'owner')![0];
      const outside = people.map((_, i) => i).filter((i) => !roles.has(i));
      if (outside.length === 0) return;
      const back = pick(outside);
      must(await people[owner].client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: people[back].email, p_role: pick(['member', 'admin'] as const) }));
      const stored = must(await service.from('organization_members').select('role').eq('organization_id', organizationId).eq('user_id', people[back].user.id).single()) as { role: Role };
      roles = new Map(roles).set(back, stored.role);
    };
    const randomAction = (): Action => {
      const actor = pick(people.map((_, i) => i));
      const target = pick(people.map((_, i) => i));
      return random() < 0.7 ? { actor, target, kind: 'set', role: pick(['owner', 'admin', 'member'] as const) } : { actor, target, kind: 'remove' };
    };
    const run = (action: Action) => {
      const rows = people[action.actor].client.from('organization_members');
      const query = action.kind === 'set' ? rows.update({ role: action.role }) : rows.delete();
      return query.eq('organization_id', organizationId).eq('user_id', people[action.target].user.id).select('user_id');
    };
    const storedRoles = async (): Promise<Roles> => {
      const rows = must(await service.from('organization_members').select('user_id,role').eq('organization_id', organizationId)) as { user_id: string; role: Role }[];
      return new Map(rows.map((r) => [people.findIndex((p) => p.user.id === r.user_id), r.role]));
    };

    for (let step = 0; step < 300; step++) {
      if (roles.size < 4) await rejoin();
      const context = `seed ${seed}, step ${step}`;
      if (step % 3 === 2) {
        // Two actions at once: the result must be one of the two orders. Which refusal a refused
        // action gets may differ from the order's (a statement that saw its actor still a manager
        // is refused by the owner check instead of finding no row), so only done or not is compared.
        const a = randomAction();
        const b = randomAction();
        const [outA, outB] = (await Promise.all([run(a), run(b)])).map(outcomeOf);
        const stored = await storedRoles();
        const orders = [
          [a, b],
          [b, a],
        ].map(([first, second]) => {
          const [o1, r1] = expected(roles, first);
          const [o2, r2] = expected(r1, second);
          return { outcomes: first === a ? [o1, o2] : [o2, o1], roles: r2 };
        });
        const done = (outcome: string) => outcome === 'done';
        const match = orders.find(
          (o) => done(o.outcomes[0]) === done(outA) && done(o.outcomes[1]) === done(outB) && sameRoles(o.roles, stored),
        );
        expect([outA, outB].every((o) => ['done', 'unseen', 'forbidden', 'last owner'].includes(o)), context).toBe(true);
        expect(match, `${context}: ${JSON.stringify([a, outA, b, outB, [...stored]])}`).toBeDefined();
        roles = stored;
      } else {
        const action = randomAction();
        const [outcome, next] = expected(roles, action);
        expect(outcomeOf(await run(action)), `${context}: ${JSON.stringify(action)}`).toBe(outcome);
        roles = next;
        expect(sameRoles(await storedRoles(), roles), context).toBe(true);
      }
      expect([...roles.values()].filter((r) => r === 'owner').length, context).toBeGreaterThan(0);
    }
  }, 120_000);
});
