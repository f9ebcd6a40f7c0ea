import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./keystrokeBench.tsx', import.meta.url));
